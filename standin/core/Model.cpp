#include "core/Model.h"

#include "core/Instance.h"

namespace liro::standin::core {
namespace {

void AddNames(const Entity& entity, NameList& names) {
    if (entity.base)
        AddNames(*entity.base, names);
    for (const Element& element : entity.elements)
        names.Add(element.name);
}

}  // namespace

IEntity* Element::GetTargetEntity() {
    return ReplyObject("Element::GetTargetEntity", [&] { return target; });
}

IElement* Element::GetInverse() {
    return ReplyObject("Element::GetInverse", [&] { return target ? target->Find(inverse) : nullptr; });
}

Entity::Entity(Model& model, std::wstring entityName) : StorePart(model), name(std::move(entityName)) {}

Element* Entity::Find(std::wstring_view elementName) {
    Element* own = FindNamed(elements, elementName);
    return own || !base ? own : base->Find(elementName);
}

INameList* Entity::GetAttributeNames() {
    return ReplyObject("Entity::GetAttributeNames", [&] {
        auto names = MakeCom<NameList>();
        AddNames(*this, *names);
        return names;
    });
}

IList<IEntity>* Entity::GetEntities() {
    return ReplyObject("Entity::GetEntities", [&] { return MakeCom<List<IEntity>>(derived); });
}

IElement* Entity::GetElement(const StringBase& elementName) {
    return ReplyObject("Entity::GetElement", [&] { return Required(Find(elementName)); });
}

bool Entity::HasElement(const StringBase& elementName) {
    return Reply("Entity::HasElement", Find(elementName) != nullptr);
}

IElement* Entity::FindElement(const StringBase& elementName) {
    return ReplyObject("Entity::FindElement", [&] { return Find(elementName); });
}

Entity* Model::Find(std::wstring_view name) {
    return FindNamed(entities, name);
}

Entity& Model::FindOrAdd(const std::wstring& name) {
    Entity* found = Find(name);
    return found ? *found : entities.emplace_back(*this, name);
}

IEntity* Model::GetEntity(const StringBase& name) {
    return ReplyObject("Model::GetEntity", [&] { return Find(name); });
}

IEntity* Model::GetEntityOf(IInstance* instance) {
    return ReplyObject("Model::GetEntityOf", [&] { return &static_cast<Instance*>(instance)->entity; });
}

IEntity* Model::GetKindEntity(const StringBase& name) {
    return ReplyObject("Model::GetKindEntity", [&] { return Find(name); });
}

}  // namespace liro::standin::core
