#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/RefCounted.h"
#include "datacache/ErrCodeDa.h"
#include "hostapi/IInterface.h"

namespace DataCache {
class BaseElement;
class EntityElem;
}  // namespace DataCache

namespace PLUGIN {

// Joins the two interfaces, so that they share one count.
struct DriverInterfaces : DataCache::plugin::IInterface, DataCache::plugin::IInfo {};

// What the host talks to for one data source. It collects the two parameter texts, makes the model from
// them, and passes the host's questions on to the model's entities and instances.
class ToDriver final : public qo::RefCounted<DriverInterfaces> {
public:
    using IAttributeDescriptor = DataCache::plugin::IAttributeDescriptor;
    using IEntityDescriptor = DataCache::plugin::IEntityDescriptor;
    using IPluginInstanceDa = DataCache::IPluginInstanceDa;

    ToDriver();

    // Also makes an ILiroPluginHelper for whoever asks for one.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;

    void SetParameter(const StringBase& text) override;
    void CreateModel() override;
    void LoadModel(DataCache::plugin::IModelDefinition* definition) override;
    void LoadAll() override;
    std::uint32_t QueryCapability(const std::uint32_t* key) override;
    std::uint32_t GetInstanceCount(IEntityDescriptor* entity, const void* filter) override;
    void GetInstances(IEntityDescriptor* entity, const void* filter, const std::int32_t* start,
                      const std::int32_t* maxCount, DataCache::ToValuesDa* out) override;
    std::uint32_t GetValueCount(IPluginInstanceDa* instance, IAttributeDescriptor* attribute) override;
    void GetValues(IPluginInstanceDa* instance, DataCache::ToAttrRequestDa* request) override;
    void GetAttributes(IPluginInstanceDa* instance, DataCache::plugin::IAttributeSink* sink) override;
    void GetReference(IPluginInstanceDa* instance, StringBase& reference) override;
    void GetInstanceByReference(const StringBase& reference, IPluginInstanceDa** out) override;

    void GetNameAndDescription(StringBase& name, StringBase& description) override;
    StringBase& GetSourcePath(StringBase& path) override { return GetDataFilePath(path); }
    StringBase& GetDataFilePath(StringBase& path) override;

    void Idle() override {}
    std::uint32_t ReturnZero() override { return 0; }
    std::uint32_t ReturnOne() override { return 1; }
    void Unavailable() override { throw DataCache::cErrCodeDa::kUnavailable; }
    void NotSupported1() override { Refuse(); }
    void NotSupported2() override { Refuse(); }
    void NotSupported3() override { Refuse(); }
    void NotSupported4() override { Refuse(); }
    void NotSupported5() override { Refuse(); }
    void NotSupported6() override { Refuse(); }
    void NotSupported7() override { Refuse(); }
    void NotSupported8() override { Refuse(); }
    void NotSupported9() override { Refuse(); }
    void NotSupported10() override { Refuse(); }
    void NotSupported11() override { Refuse(); }
    void NotSupported12() override { Refuse(); }

private:
    ~ToDriver() override;

    [[noreturn]] static void Refuse() { throw DataCache::cErrCodeDa::kNotSupported; }

    DataCache::BaseElement& GetModel() const;
    DataCache::EntityElem& EntityByName(const StringBase& name) const;

    std::vector<StringBase> m_parameters;  // the definition, then the parameterization
    std::unique_ptr<DataCache::BaseElement> m_model;
};

// Throws a ToIntMsgDa when there is no memory.
qo::ComPtr<DataCache::plugin::IInterface> CreateToDriver();

}  // namespace PLUGIN
