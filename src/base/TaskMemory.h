#pragma once

#include <cstddef>

namespace qo::pkl {

// Blocks of the COM task allocator. All modules of a process share it, so the host may free what we allocate.

// Throws std::bad_alloc.
void* TaskMemAlloc(std::size_t bytes);

// Keeps the content; `block` may be null. Throws std::bad_alloc, and the old block stays valid.
void* TaskMemRealloc(void* block, std::size_t bytes);

// Null on failure, and the old block stays valid.
void* TaskMemReallocNoThrow(void* block, std::size_t bytes) noexcept;

void TaskMemFree(void* block) noexcept;

}  // namespace qo::pkl
