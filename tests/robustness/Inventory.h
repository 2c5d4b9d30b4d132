#pragma once

#include <cstdint>

namespace liro::test {

// What the process holds of the things that a library could leak. Take it while no other thread works.
struct Inventory {
    static Inventory Take();

    int handles = 0;
    int threadSlots = 0;
    std::int64_t heapBlocks = 0;
    std::int64_t heapBytes = 0;
};

}  // namespace liro::test
