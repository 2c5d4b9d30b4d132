#pragma once

#include <cstdint>

#include "base/WinApi.h"
#include "datacache/DataTypeDa.h"
#include "datacache/ErrCodeDa.h"

// The only way to the host's allocator. Each module that links this library has a slot of its own for the
// host, so a host that uses value arrays itself stores its allocator too.
namespace DataCache {

namespace plugin {
struct IHost;
}

// Keeps the host, with a reference, unless it is null or one is stored already.
void StoreHostInterface(plugin::IHost* host) noexcept;

// Empties the slot. No array may hold a block any more.
void ReleaseHostInterface() noexcept;

// These throw cErrCodeDa::kNoHost when none is stored. HostAllocate gives null when the host has no memory.
plugin::IHost& GetHostInterface();
void* HostAllocate(DataTypeDa type, std::uint32_t count);
void HostFree(DataTypeDa type, void* array);

// The allocator that a host's module may export as "DaNew" and "DaDelete". Value arrays don't use it.
struct ExportedAllocator {
    FARPROC allocate = nullptr;
    FARPROC free = nullptr;

    // kEntryPointMissing unless the module has both.
    cErrCodeDa Resolve(HMODULE module) noexcept;
};

}  // namespace DataCache
