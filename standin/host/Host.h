#pragma once

#include <atomic>
#include <cstdint>

#include "hostapi/IHost.h"

namespace liro::standin {

// The host's allocator, one for the process. It counts its blocks, and ends the process when one comes back
// with another type or was written beyond its end.
class Host final : public DataCache::plugin::IHost {
public:
    static Host& Instance();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_references; }
    void Reserved() override {}
    void* Allocate(const std::uint32_t* type, const std::uint32_t* count) override;
    void Free(const std::uint32_t* type, void* array) override;

    ULONG References() const { return m_references; }
    std::int64_t LiveBlocks() const { return m_liveBlocks; }
    // Every request so far, refused ones included.
    std::int64_t Allocations() const { return m_allocations; }

    // Refuses the n-th request from now, counted from 1; 0 refuses none.
    void FailAllocation(std::int64_t n) { m_failing = n > 0 ? m_allocations + n : 0; }

    // Fills new numeric blocks with a pattern, so that an element that nobody wrote shows.
    void PoisonBlocks(bool poison) { m_poison = poison; }

private:
    Host() = default;

    std::atomic<ULONG> m_references = 1;
    std::atomic<std::int64_t> m_liveBlocks = 0;
    std::atomic<std::int64_t> m_allocations = 0;
    std::atomic<std::int64_t> m_failing = 0;
    std::atomic<bool> m_poison = false;
};

}  // namespace liro::standin
