#include "datacache/entity/InstElem.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "datacache/entity/EntityElem.h"
#include "datacache/entity/ToIPluginInstanceImp.h"

namespace DataCache {

const StringBase& InstElem::GetId() const {
    return m_owner.GetIdOf(this);
}

void InstElem::SetId(const StringBase& id) {
    m_owner.SetInstanceId(id, this);
}

qo::ComPtr<IPluginInstanceDa> InstElem::CreatePluginInstance() {
    const StringBase entityName = m_owner.GetName();
    return CreatePluginInstanceImp(entityName, this, entityName);
}

void WriteHandles(ToValuesDa& values, std::int32_t capacity, std::int32_t count,
                  const std::function<InstElem&(std::int32_t)>& instanceAt) {
    ValuesWriter writer(values, DT_ID, capacity);
    std::vector<qo::ComPtr<IPluginInstanceDa>> handles;
    handles.reserve(static_cast<std::size_t>(count));
    for (std::int32_t index = 0; index < count; ++index)
        handles.push_back(instanceAt(index).CreatePluginInstance());
    std::ranges::transform(handles, static_cast<IPluginInstanceDa**>(writer.Data()),
                           &qo::ComPtr<IPluginInstanceDa>::Detach);
    writer.Commit(count);
}

}  // namespace DataCache
