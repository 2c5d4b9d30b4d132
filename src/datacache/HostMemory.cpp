#include "datacache/HostMemory.h"

#include <atomic>

#include "base/ComPtr.h"
#include "hostapi/IHost.h"

namespace DataCache {
namespace {

// Holds one reference.
constinit std::atomic<plugin::IHost*> g_HostInterface = nullptr;

}  // namespace

void StoreHostInterface(plugin::IHost* host) noexcept {
    plugin::IHost* none = nullptr;
    if (host && g_HostInterface.compare_exchange_strong(none, host))
        static_cast<void>(qo::ComPtr(host).Detach());
}

void ReleaseHostInterface() noexcept {
    qo::Adopt(g_HostInterface.exchange(nullptr));
}

plugin::IHost& GetHostInterface() {
    plugin::IHost* host = g_HostInterface;
    if (!host)
        throw cErrCodeDa::kNoHost;
    return *host;
}

void* HostAllocate(DataTypeDa type, std::uint32_t count) {
    const std::uint32_t code = type;
    return GetHostInterface().Allocate(&code, &count);
}

void HostFree(DataTypeDa type, void* array) {
    const std::uint32_t code = type;
    GetHostInterface().Free(&code, array);
}

cErrCodeDa ExportedAllocator::Resolve(HMODULE module) noexcept {
    allocate = GetProcAddress(module, "DaNew");
    free = GetProcAddress(module, "DaDelete");
    return allocate && free ? cErrCodeDa::kNone : cErrCodeDa::kEntryPointMissing;
}

}  // namespace DataCache
