#pragma once

#include "core/Model.h"
#include "core/Series.h"
#include "hostapi/store/IStore.h"

namespace liro::standin::core {

// One thing in a store, or one item of a configuration.
struct Instance final : StorePart<Both<IInstance, IInstanceAccess>> {
    struct NamedSeries {
        std::wstring name;
        std::shared_ptr<const Series> series;
    };
    struct Link {
        std::wstring relation;
        Instance* target;
    };

    Instance(IStore& owner, Entity& kind) : StorePart(owner), store(owner), entity(kind) {}

    IColumnList* GetColumns() override;
    IStore* GetStore() override;
    bool IsOfEntity(IEntity* other) override;
    void Refresh() override;
    INameList* GetAttributeNames() override;
    IAttribute* GetAttribute(const StringBase& name) override;

    // Empty for an attribute that it does not have.
    void GetAttributeText(StringBase& text, const StringBase& name) override;
    IInstance* GetRelatedInstance(const StringBase& relation) override;
    IList<IInstance>* GetRelatedInstances(const StringBase& relation) override;

    std::vector<Instance*> Related(std::wstring_view relation) const;

    IStore& store;
    Entity& entity;
    std::vector<NamedSeries> attributes;
    std::vector<Link> links;
    ColumnData column;
};

}  // namespace liro::standin::core
