#include "datacache/entity/InstanceQueries.h"

#include <utility>

#include "datacache/entity/EntityElem.h"
#include "datacache/entity/ToIPluginInstanceImp.h"

namespace DataCache {

std::vector<InstElem*> InstElemsOf(const ToValuesDa& handles) {
    std::vector<InstElem*> instances;
    for (IPluginInstanceDa* handle : handles.Elements<IPluginInstanceDa*>())
        instances.push_back(&InstElemOf(handle));
    return instances;
}

ToValuesDa AttributeValues(InstElem& instance, const StringBase& attribute, std::uint32_t maxCount) {
    ToAttrRequestDa request(instance.GetEntity().GetDescriptor().GetAttributeDescriptor(attribute), 1,
                            maxCount);
    instance.GetValues(request);
    return std::move(request.Values());
}

StringBase NameOf(InstElem& instance) {
    const ToValuesDa name = AttributeValues(instance, L"name");
    return name.GetCount() > 0 ? name.GetString() : StringBase();
}

InstElem* RelatedInstance(InstElem& instance, const StringBase& relation) {
    const std::vector<InstElem*> related = RelatedInstances(instance, relation, 1);
    return related.size() == 1 ? related.front() : nullptr;
}

std::vector<InstElem*> RelatedInstances(InstElem& instance, const StringBase& relation,
                                        std::uint32_t maxCount) {
    ToValuesDa handles = AttributeValues(instance, relation, maxCount);
    std::vector<InstElem*> related = InstElemsOf(handles);
    handles.ReleaseAndClear();
    return related;
}

}  // namespace DataCache
