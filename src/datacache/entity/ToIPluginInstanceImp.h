#pragma once

#include "base/ComPtr.h"
#include "base/RefCounted.h"
#include "hostapi/IPluginInstanceDa.h"

namespace DataCache {

// The host's handle of an instance. It does not keep the instance alive: that belongs to its entity.
class ToIPluginInstanceImp final : public qo::RefCounted<IPluginInstanceDa> {
public:
    ToIPluginInstanceImp(StringBase entityName, InstElem* instance, StringBase id) noexcept;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;
    void GetEntityName(StringBase& name) override;
    InstElem* GetInstElem() override { return m_instance; }
    void GetId(StringBase& id) override;
    void* GetHostData() override;
    std::int32_t SetEntityName(const StringBase& name) override;
    void* PeekHostData() override { return m_hostData; }
    void SetHostData(void* data) override { m_hostData = data; }
    bool IsSame(IPluginInstanceDa* other) override;

private:
    StringBase m_entityName;
    StringBase m_id;
    InstElem* m_instance;
    void* m_hostData = nullptr;
};

// Throws cErrCodeDa::kOutOfMemory.
qo::ComPtr<IPluginInstanceDa> CreatePluginInstanceImp(const StringBase& entityName, InstElem* instance,
                                                      const StringBase& id);

// Throws cErrCodeDa::kBadReference when there is no handle, or no instance behind it.
InstElem& InstElemOf(IPluginInstanceDa* handle);

}  // namespace DataCache
