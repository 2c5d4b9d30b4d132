/*
 * Replaces the program's global operator new and delete to count live blocks and make one chosen
 * allocation throw. The guard object holds nothing itself: it sets and clears a plain global
 * countdown, so use one guard at a time, on one thread.
 */
#include "FailingAllocation.h"

#include <cstdlib>
#include <new>
#include <optional>

namespace {

std::optional<std::size_t> successesLeft;
std::size_t liveBlocks = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (successesLeft && (*successesLeft)-- == 0) {
        // Cleared before the throw, so later allocations succeed and HasFailed answers true.
        successesLeft.reset();
        throw std::bad_alloc();
    }
    void* block = std::malloc(size > 0 ? size : 1);
    if (!block)
        throw std::bad_alloc();
    ++liveBlocks;
    return block;
}

void operator delete(void* block) noexcept {
    if (block)
        --liveBlocks;
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}

namespace qo::qar::liroImpl {

FailingAllocation::FailingAllocation(std::size_t successes) {
    successesLeft = successes;
}

FailingAllocation::~FailingAllocation() {
    successesLeft.reset();
}

bool FailingAllocation::HasFailed() const {
    return !successesLeft;
}

std::size_t FailingAllocation::LiveBlocks() {
    return liveBlocks;
}

}  // namespace qo::qar::liroImpl
