/*
 * Counts the handles, thread slots and busy heap blocks of the process by probing the system, so
 * that counts taken at two times can be compared.
 */
#include "robustness/Inventory.h"

#include <array>
#include <span>
#include <vector>

#include "base/WinApi.h"

namespace liro::test {
namespace {

// Wine does not answer GetProcessHandleCount.
int CountHandles() {
    // Handle values are multiples of four. The probes end at 16384, and a handle beyond that goes
    // uncounted.
    constexpr ULONG kStep = 4;
    constexpr ULONG kLast = 4096 * kStep;
    int count = 0;
    DWORD flags = 0;
    for (ULONG value = kStep; value <= kLast; value += kStep)
        count += GetHandleInformation(ULongToHandle(value), &flags) ? 1 : 0;
    return count;
}

int CountTakenThreadSlots() {
    constexpr int kAllSlots = TLS_MINIMUM_AVAILABLE + 1024;
    // The slots are kept until none is left, or TlsAlloc could hand out the same one forever.
    std::vector<DWORD> free;
    for (DWORD slot = TlsAlloc(); slot != TLS_OUT_OF_INDEXES; slot = TlsAlloc())
        free.push_back(slot);
    for (const DWORD slot : free)
        TlsFree(slot);
    return kAllSlots - static_cast<int>(free.size());
}

}  // namespace

Inventory Inventory::Take() {
    Inventory inventory{CountHandles(), CountTakenThreadSlots()};
    std::array<HANDLE, 64> heaps;
    for (HANDLE heap : std::span(heaps).first(GetProcessHeaps(heaps.size(), heaps.data()))) {
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) {
                ++inventory.heapBlocks;
                inventory.heapBytes += entry.cbData;
            }
        }
    }
    return inventory;
}

}  // namespace liro::test
