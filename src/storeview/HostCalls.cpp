/*
 * Wraps calls to the host so that callers get owning pointers, text or a vector instead of raw
 * answers. Attributes and relations are reached through IInstanceAccess, and the entity of an
 * instance through its store and model.
 */
#include "storeview/HostCalls.h"

#include "hostapi/store/IStore.h"

namespace qo::qar::liroImpl {

StringBase AttributeText(IUnknown& object, const StringBase& name) {
    StringBase text;
    QueryRequired<IInstanceAccess>(object)->GetAttributeText(text, name);
    return text;
}

ComPtr<IModel> ModelOf(IInstance& instance) {
    return AdoptRequired(AdoptRequired(instance.GetStore())->GetModel());
}

ComPtr<IEntity> EntityOf(IInstance& instance) {
    return AdoptRequired(ModelOf(instance)->GetEntityOf(&instance));
}

ComPtr<IEntity> FindEntity(IModel* model, const StringBase& name) {
    // A missing model, an unknown name and a host failure all end as null, so callers cannot tell
    // them apart.
    return AskHostOrDefault([&] { return Adopt(model ? model->GetEntity(name) : nullptr); });
}

bool IsOfEntity(IInstance& instance, const ComPtr<IEntity>& entity) {
    return entity && instance.IsOfEntity(entity.Get());
}

ComPtr<IInstance> RelatedInstance(IUnknown& object, const StringBase& relation) {
    return Adopt(QueryRequired<IInstanceAccess>(object)->GetRelatedInstance(relation));
}

std::vector<ComPtr<IInstance>> RelatedInstances(IUnknown& object, const StringBase& path) {
    std::vector<ComPtr<IInstance>> instances;
    if (const auto list = Adopt(QueryRequired<IInstanceAccess>(object)->GetRelatedInstances(path))) {
        list->Reset();
        // The first null ends the walk, so the vector never holds a null instance.
        while (auto instance = Adopt(list->Next()))
            instances.push_back(std::move(instance));
    }
    return instances;
}

}  // namespace qo::qar::liroImpl
