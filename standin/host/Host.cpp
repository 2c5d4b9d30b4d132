#include "host/Host.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/RefCounted.h"
#include "base/StringBase.h"
#include "datacache/HostMemory.h"
#include "datacache/ToTimeDa.h"

namespace liro::standin {
namespace {

using namespace DataCache;

// Stands before the elements; the guard follows them.
struct alignas(16) BlockHeader {
    DataTypeDa type;
    std::uint32_t count;

    std::size_t Bytes() const { return std::size_t{count} * ElementSize(type); }
};

constexpr char kGuard[] = "end of the block";
constexpr int kPoison = 0xA5;

}  // namespace

Host& Host::Instance() {
    static Host host;
    // This program's own value arrays take their blocks here too.
    [[maybe_unused]] static const bool stored = (StoreHostInterface(&host), true);
    return host;
}

HRESULT Host::QueryInterface(REFIID id, void** out) {
    return qo::AnswerQuery<IUnknown>(this, id, out);
}

void* Host::Allocate(const std::uint32_t* type, const std::uint32_t* count) {
    const BlockHeader header{static_cast<DataTypeDa>(*type), *count};
    if (++m_allocations == m_failing || ElementSize(header.type) == 0)
        return nullptr;
    void* const block = std::malloc(sizeof header + header.Bytes() + sizeof kGuard);
    if (!block)
        return nullptr;
    void* const array = std::construct_at(static_cast<BlockHeader*>(block), header) + 1;
    std::memcpy(static_cast<std::byte*>(array) + header.Bytes(), kGuard, sizeof kGuard);
    if (header.type == DT_STRING)
        std::uninitialized_default_construct_n(static_cast<StringBase*>(array), header.count);
    else if (header.type == DT_DATE)
        std::uninitialized_default_construct_n(static_cast<ToTimeDa*>(array), header.count);
    else if (m_poison)
        std::memset(array, kPoison, header.Bytes());
    ++m_liveBlocks;
    return array;
}

void Host::Free(const std::uint32_t* type, void* array) {
    BlockHeader* const header = static_cast<BlockHeader*>(array) - 1;
    if (header->type != *type ||
        std::memcmp(static_cast<std::byte*>(array) + header->Bytes(), kGuard, sizeof kGuard) != 0) {
        std::fputs("A block of the host's was overrun, or freed as another type.\n", stderr);
        std::abort();
    }
    if (header->type == DT_STRING)
        std::destroy_n(static_cast<StringBase*>(array), header->count);
    std::free(header);
    --m_liveBlocks;
}

}  // namespace liro::standin
