/*
 * Builds the graph of browse entities for a store while the object is constructed, either from a
 * navigator configuration or, without one, by following relations in the host's model. Both ways
 * create entities through Add, which stores the owning reference, indexes the entity by its host
 * entity and links it to its parent or to the roots. After that the graph stays as it is, and the
 * public methods look entities up or move the cursors of the root list.
 */
#include <unordered_map>
#include <vector>

#include "liroImpl/model/com/CollectionImpl.h"
#include "storeview/BrowseConfigEntityImpl.h"
#include "storeview/HostCalls.h"
#include "storeview/NavigatorConfig.h"

namespace qo::qar::liroImpl {
namespace {

// Owns all the browse entities of one store.
class tBrowseConfigImpl final : public RefCounted<IBrowseConfig> {
public:
    tBrowseConfigImpl(IStore& store, const StringBase& configFile)
        : m_model(AdoptRequired(store.GetModel())), m_configuration(LoadNavigatorConfig(store, configFile)) {
        if (m_configuration)
            BuildConfigured();
        else
            BuildDefault();
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return com::RefuseQuery(out); }

    ComPtr<IBrowseConfigEntity> GetEntityByName(const StringBase& name) override {
        // A name for which the model answers null gives null here too, because Add takes a
        // reference and so never stores a null key. The temporary pointer keeps the host entity
        // alive until the lookup is done.
        return GetEntity(Adopt(m_model->GetEntity(name)).Get());
    }

    ComPtr<IBrowseConfigEntity> GetEntity(IEntity* hostEntity) override {
        const auto found = m_byHostEntity.find(hostEntity);
        return ComPtr(found == m_byHostEntity.end() ? nullptr : found->second);
    }

    std::uint32_t GetRootCount() override { return m_roots.Count(); }
    StringBase GetFirstRootPath() override { return m_roots.FirstPath(); }
    ComPtr<IBrowseConfigEntity> GetFirstRoot() override { return m_roots.FirstItem(); }
    StringBase GetNextRootPath() override { return m_roots.NextPath(); }
    ComPtr<IBrowseConfigEntity> GetNextRoot() override { return m_roots.NextItem(); }

private:
    using Entity = tBrowseConfigEntityImpl;

    // The item is held so that no other can get its address.
    struct ConfiguredEntity {
        ComPtr<IInstance> item;
        Entity* entity = nullptr;
    };

    Entity& Add(IEntity& hostEntity, const StringBase& name, const StringBase& representedBy,
                Entity* parent) {
        Entity& entity = *m_entities.emplace_back(MakeCom<Entity>(hostEntity, name, representedBy, parent));
        // A host entity that is already known keeps its first browse entity, and the new one is
        // only owned and linked. BuildDefault needs this to notice a repetition.
        m_byHostEntity.try_emplace(&hostEntity, &entity);
        if (parent)
            parent->AddChild(entity);
        else
            m_roots.Append(entity);
        return entity;
    }

    void BuildConfigured() {
        for (const auto& item : RelatedInstances(*m_configuration, L"/#browseroot")) {
            const StringBase name = AttributeText(*item, kNameAttribute);
            // A root that the model does not know is skipped together with everything configured
            // below it.
            if (const auto hostEntity = Adopt(m_model->GetEntity(name)))
                AddConfigured(*hostEntity, name, item, nullptr);
        }
    }

    void AddConfigured(IEntity& hostEntity, const StringBase& name, const ComPtr<IInstance>& item,
                       Entity* parent) {
        Entity& entity = Add(hostEntity, name, AttributeText(*item, L"representedby"), parent);
        // The item must be registered before its children are visited, or a cycle would recurse
        // without end. With A leading to B and B back to A, the second visit to A finds the entity
        // here, so B gets the existing A as its child.
        m_byItem[item.Get()] = {item, &entity};
        for (const auto& childItem : RelatedInstances(*item, L"browsechildren"))
            AddConfiguredChild(entity, childItem);
    }

    void AddConfiguredChild(Entity& parent, const ComPtr<IInstance>& item) {
        if (const auto known = m_byItem.find(item.Get()); known != m_byItem.end())
            return parent.AddChild(*known->second.entity);
        const StringBase name = AttributeText(*item, kNameAttribute);
        // The configured name must be a relation of the parent's host entity, and the child then
        // browses the target of that relation. Any other name drops the child and its branch.
        const auto relation = Adopt(parent.HostEntity().FindElement(name));
        if (relation && relation->GetKind() == IElement::kRelation)
            AddConfigured(*AdoptRequired(relation->GetTargetEntity()), name, item, &parent);
    }

    void BuildDefault() {
        const auto test = Adopt(m_model->GetEntity(L"aotest"));
        // Each step passes a null on to the next, so a model that lacks one of these answers
        // leaves the configuration without roots.
        const auto derived = Adopt(test ? test->GetEntities() : nullptr);
        const auto top = Adopt(derived ? derived->Next() : nullptr);
        if (!top)
            return;
        const StringBase children = L"children";
        // The pointer stays valid while m_entities grows, since the vector moves only its
        // references. If X leads to Y and Y to itself, the loop adds X, Y and a second Y; the map
        // still gives the first Y for that host entity, so the loop stops there.
        Entity* level = &Add(*top, HostText(*top, &IEntity::GetName), {}, nullptr);
        // An entity that is met for the second time is the last level.
        while (m_byHostEntity.at(&level->HostEntity()) == level && level->HostEntity().HasElement(children))
            level = &AddRelationChild(*level, children);
        // The relation is required: if the last level does not have it, the exception leaves the
        // constructor.
        AddRelationChild(*level, L"measurement_quantities");
    }

    Entity& AddRelationChild(Entity& parent, const StringBase& name) {
        const auto relation = AdoptRequired(parent.HostEntity().GetElement(name));
        const auto target = AdoptRequired(relation->GetTargetEntity());
        // A level below the top takes the name of the relation that leads to it, not that of its
        // target entity.
        return Add(*target, HostText(*relation, &IElement::GetName), {}, &parent);
    }

    ComPtr<IModel> m_model;
    ComPtr<IInstanceAccess> m_configuration;
    // The only owning references to the entities here; the maps and m_roots hold plain pointers
    // into it.
    std::vector<ComPtr<Entity>> m_entities;
    std::unordered_map<const IEntity*, Entity*> m_byHostEntity;
    // Used only during the build, to give an item that several parents share a single entity below
    // them.
    std::unordered_map<const IInstance*, ConfiguredEntity> m_byItem;
    BrowseEntityList m_roots;
};

}  // namespace

ComPtr<IBrowseConfig> CreateBrowseConfig(IStore& store, const StringBase& configFile) {
    return MakeCom<tBrowseConfigImpl>(store, configFile);
}

}  // namespace qo::qar::liroImpl
