#include "base/TaskMemory.h"

#include <new>

#include "base/WinApi.h"

namespace qo::pkl {

void* TaskMemAlloc(std::size_t bytes) {
    void* block = CoTaskMemAlloc(bytes);
    if (!block)
        throw std::bad_alloc();
    return block;
}

void* TaskMemRealloc(void* block, std::size_t bytes) {
    void* resized = TaskMemReallocNoThrow(block, bytes);
    if (!resized && bytes > 0)
        throw std::bad_alloc();
    return resized;
}

void* TaskMemReallocNoThrow(void* block, std::size_t bytes) noexcept {
    return CoTaskMemRealloc(block, bytes);
}

void TaskMemFree(void* block) noexcept {
    if (block)
        CoTaskMemFree(block);
}

}  // namespace qo::pkl
