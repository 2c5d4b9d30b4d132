#pragma once

#include <cstdint>

#include "base/WinApi.h"

namespace DataCache::plugin {

// The host's allocator, from which every value array takes its block. The plug-in keeps a reference to the
// first host that it is given until it is unloaded, and may call it from every thread that the host calls on.
struct IHost : IUnknown {
    virtual void Reserved() = 0;

    // An array of `*count` elements of the DataTypeDa `*type`, or null when there is no memory. Strings and
    // times come constructed, since the plug-in assigns to them.
    virtual void* Allocate(const std::uint32_t* type, const std::uint32_t* count) = 0;

    // Destroys all the elements that were allocated, of which the array may have shown fewer, and frees the
    // block. It does not release the handles in an array of DT_ID.
    virtual void Free(const std::uint32_t* type, void* array) = 0;
};

}  // namespace DataCache::plugin
