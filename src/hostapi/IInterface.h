#pragma once

#include <cstdint>

#include "base/InterfaceId.h"
#include "base/StringBase.h"

namespace DataCache {
struct IPluginInstanceDa;
class ToAttrRequestDa;
class ToValuesDa;
}  // namespace DataCache

namespace DataCache::plugin {

struct IAttributeDescriptor;
struct IAttributeSink;
struct IEntityDescriptor;
struct IModelDefinition;

// The plug-in as the host sees it, one object for each data source. The host calls SetParameter with the
// definition and then with the parameterization, CreateModel and LoadModel, and then asks in any order.
// Failures are thrown by value, as cErrCodeDa or ToIntMsgDa and nothing else. The order of the operations is
// the host's; those called NotSupported throw cErrCodeDa::kNotSupported whatever they are passed.
struct IInterface : IUnknown {
    static constexpr IID kIid = qo::pkl::MakeGuid("{2D21E783-F615-4118-A49E-127B36D7CA49}");

    virtual void SetParameter(const StringBase& text) = 0;
    virtual void CreateModel() = 0;
    virtual void Idle() = 0;

    // Declares the entities and runs the script. A failed run throws a ToIntMsgDa with the script's error.
    virtual void LoadModel(IModelDefinition* definition) = 0;

    virtual void NotSupported1() = 0;
    virtual void NotSupported2() = 0;
    virtual std::uint32_t ReturnZero() = 0;
    virtual std::uint32_t QueryCapability(const std::uint32_t* key) = 0;

    // `filter` is not read. An entity that the plug-in does not know has no instances.
    virtual std::uint32_t GetInstanceCount(IEntityDescriptor* entity, const void* filter) = 0;

    // Gives handles from the 0-based `start` on. With `start` at or beyond the end `out` is not touched.
    virtual void GetInstances(IEntityDescriptor* entity, const void* filter, const std::int32_t* start,
                              const std::int32_t* maxCount, ToValuesDa* out) = 0;

    virtual void Unavailable() = 0;
    virtual void NotSupported3() = 0;
    virtual std::uint32_t ReturnOne() = 0;
    virtual std::uint32_t GetValueCount(IPluginInstanceDa* instance, IAttributeDescriptor* attribute) = 0;

    // Fills the request's values. An attribute that the instance does not have leaves them as they are.
    virtual void GetValues(IPluginInstanceDa* instance, ToAttrRequestDa* request) = 0;

    virtual void NotSupported4() = 0;
    virtual void NotSupported5() = 0;
    virtual void GetAttributes(IPluginInstanceDa* instance, IAttributeSink* sink) = 0;
    virtual void NotSupported6() = 0;
    virtual void NotSupported7() = 0;
    virtual void NotSupported8() = 0;
    virtual void NotSupported9() = 0;
    virtual void NotSupported10() = 0;
    virtual void NotSupported11() = 0;

    // Builds the instances of every entity now, and not on the first question.
    virtual void LoadAll() = 0;

    virtual void NotSupported12() = 0;

    // A text such as "<mqx_channel>0 1</mqx_channel>".
    virtual void GetReference(IPluginInstanceDa* instance, StringBase& reference) = 0;
    virtual void GetInstanceByReference(const StringBase& reference, IPluginInstanceDa** out) = 0;
};

// Offered by the same object, once it has a model.
struct IInfo : IUnknown {
    static constexpr IID kIid = qo::pkl::MakeGuid("{82DEFC90-03F1-4406-9085-08BA41A65E2C}");

    // The root's name and its "description" property.
    virtual void GetNameAndDescription(StringBase& name, StringBase& description) = 0;

    // Both give the first file or store that the script opened, and return their argument.
    virtual StringBase& GetSourcePath(StringBase& path) = 0;
    virtual StringBase& GetDataFilePath(StringBase& path) = 0;
};

}  // namespace DataCache::plugin
