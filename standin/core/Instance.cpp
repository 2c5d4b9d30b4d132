#include "core/Instance.h"

namespace liro::standin::core {
namespace {

// A quantity carries its column itself, so one list serves every measurement.
struct ColumnList final : Object<Only<IColumnList>> {
    IColumn* GetColumn(IInstance* quantity) override {
        const ColumnData& data = static_cast<Instance*>(quantity)->column;
        return ReplyObject("ColumnList::GetColumn", [&] { return data.series ? MakeColumn(data) : nullptr; });
    }
};

}  // namespace

IColumnList* Instance::GetColumns() {
    return ReplyObject("Instance::GetColumns", [] { return MakeCom<ColumnList>(); });
}

IStore* Instance::GetStore() {
    return ReplyObject("Instance::GetStore", [&] { return &store; });
}

bool Instance::IsOfEntity(IEntity* other) {
    return Reply("Instance::IsOfEntity", entity.Is(Required(other)));
}

void Instance::Refresh() {
    Control::Instance().Enter("Instance::Refresh");
}

INameList* Instance::GetAttributeNames() {
    return ReplyObject("Instance::GetAttributeNames", [&] {
        auto names = MakeCom<NameList>();
        for (const NamedSeries& attribute : attributes) {
            if (!entity.Find(attribute.name))
                names->Add(attribute.name);
        }
        return names;
    });
}

IAttribute* Instance::GetAttribute(const StringBase& name) {
    return ReplyObject("Instance::GetAttribute", [&] {
        if (const NamedSeries* own = FindNamed(attributes, name))
            return MakeAttribute(own->series);
        const Element* declared = entity.Find(name);
        return declared ? MakeAttribute(std::make_shared<Series>(Series{declared->kind, {}})) : nullptr;
    });
}

void Instance::GetAttributeText(StringBase& text, const StringBase& name) {
    Control::Instance().Enter("Instance::GetAttributeText");
    const NamedSeries* own = FindNamed(attributes, name);
    const bool hasValue = own && !own->series->cells.empty();
    text = hasValue ? *Required(std::get_if<std::wstring>(&own->series->cells[0].value)) : std::wstring();
}

IInstance* Instance::GetRelatedInstance(const StringBase& relation) {
    const auto related = Related(relation);
    return ReplyObject("Instance::GetRelatedInstance",
                       [&] { return related.empty() ? nullptr : related[0]; });
}

IList<IInstance>* Instance::GetRelatedInstances(const StringBase& relation) {
    return ReplyObject("Instance::GetRelatedInstances",
                       [&] { return MakeCom<List<IInstance>>(Related(relation)); });
}

std::vector<Instance*> Instance::Related(std::wstring_view relation) const {
    std::vector<Instance*> related;
    for (const Link& link : links) {
        if (SameName(link.relation, relation))
            related.push_back(link.target);
    }
    return related;
}

}  // namespace liro::standin::core
