#pragma once

#include <cstdint>

#include "base/InterfaceId.h"
#include "base/StringBase.h"

namespace DataCache {

class InstElem;

// The host's handle of one instance. Every handle that the plug-in hands out, also as an element of an array
// of DT_ID, is a new one with one reference that the host releases. It may be released at any time, but
// passed back only while the plug-in interface that made it lives.
struct IPluginInstanceDa : IUnknown {
    static constexpr IID kIid = qo::pkl::MakeGuid("{BAC3C832-D227-4055-810B-0AF6B9D93933}");

    virtual void GetEntityName(StringBase& name) = 0;
    virtual InstElem* GetInstElem() = 0;

    // This is the entity's name too. The instance's own id shows in IInterface::GetReference.
    virtual void GetId(StringBase& id) = 0;

    // The pointer that the host attached; throws cErrCodeDa::kNoHostData when there is none.
    virtual void* GetHostData() = 0;

    // Returns 0.
    virtual std::int32_t SetEntityName(const StringBase& name) = 0;
    virtual void* PeekHostData() = 0;
    virtual void SetHostData(void* data) = 0;

    // The same instance and id, and no two different pointers attached.
    virtual bool IsSame(IPluginInstanceDa* other) = 0;
};

}  // namespace DataCache
