#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "util/file/FileIOTmpPtr.h"

namespace qo::util::file {

// What a cache of a block keeps in memory before it turns to a scratch file.
inline constexpr std::size_t kCacheMemoryBudget = 50'000'000;

// A byte array that grows at its end. Its first bytes, up to a budget, stay in memory; the rest go to a
// scratch file a page at a time. After a failed Append it is good only for destruction.
class SpillBuffer {
public:
    explicit SpillBuffer(std::size_t memoryBudget = kCacheMemoryBudget);

    std::uint64_t Size() const noexcept { return m_size; }
    void Append(const void* data, std::size_t count);
    // The range must lie within Size(). It costs at most one read of the scratch file.
    void Read(std::uint64_t offset, std::size_t count, void* data);

private:
    void ClosePage();

    std::size_t m_pageSize;
    std::size_t m_maxPages;
    std::vector<std::vector<std::uint8_t>> m_pages;
    FileIOTmpPtr m_scratch;            // the full pages that follow those in memory
    std::vector<std::uint8_t> m_tail;  // the page being filled
    std::size_t m_tailSize = 0;
    std::uint64_t m_size = 0;
};

}  // namespace qo::util::file
