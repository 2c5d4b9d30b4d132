#include "datacache/entity/ToIPluginInstanceImp.h"

#include <new>
#include <utility>

#include "datacache/ErrCodeDa.h"

namespace DataCache {
namespace {

// The host calls a handle directly, and knows a lack of memory only by its code.
void CopyForHost(const StringBase& from, StringBase& to) {
    try {
        to = from;
    } catch (const std::bad_alloc&) {
        throw cErrCodeDa::kOutOfMemory;
    }
}

}  // namespace

ToIPluginInstanceImp::ToIPluginInstanceImp(StringBase entityName, InstElem* instance, StringBase id) noexcept
    : m_entityName(std::move(entityName)), m_id(std::move(id)), m_instance(instance) {}

HRESULT ToIPluginInstanceImp::QueryInterface(REFIID id, void** out) {
    return qo::AnswerQuery<IPluginInstanceDa, IUnknown>(this, id, out);
}

void ToIPluginInstanceImp::GetEntityName(StringBase& name) {
    CopyForHost(m_entityName, name);
}

void ToIPluginInstanceImp::GetId(StringBase& id) {
    CopyForHost(m_id, id);
}

void* ToIPluginInstanceImp::GetHostData() {
    if (!m_hostData)
        throw cErrCodeDa::kNoHostData;
    return m_hostData;
}

std::int32_t ToIPluginInstanceImp::SetEntityName(const StringBase& name) {
    CopyForHost(name, m_entityName);
    return 0;
}

bool ToIPluginInstanceImp::IsSame(IPluginInstanceDa* other) {
    if (!other || other->GetInstElem() != m_instance)
        return false;
    StringBase otherId;
    other->GetId(otherId);
    const void* otherData = other->PeekHostData();
    return otherId == m_id && (!m_hostData || !otherData || m_hostData == otherData);
}

qo::ComPtr<IPluginInstanceDa> CreatePluginInstanceImp(const StringBase& entityName, InstElem* instance,
                                                      const StringBase& id) {
    try {
        return qo::MakeCom<ToIPluginInstanceImp>(entityName, instance, id);
    } catch (const std::bad_alloc&) {
        throw cErrCodeDa::kOutOfMemory;
    }
}

InstElem& InstElemOf(IPluginInstanceDa* handle) {
    InstElem* instance = handle ? handle->GetInstElem() : nullptr;
    if (!instance)
        throw cErrCodeDa::kBadReference;
    return *instance;
}

}  // namespace DataCache
