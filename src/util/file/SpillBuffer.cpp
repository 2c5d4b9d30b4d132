/*
 * Splits a growing byte array into three consecutive stretches: full pages in memory, full pages
 * in the scratch file, and a tail still being filled. Append writes to the tail, and ClosePage
 * hands a full tail to memory or, once the page quota is used up, to the scratch file. Read finds
 * the stretch from the offset and crosses into the next as needed.
 */
#include "util/file/SpillBuffer.h"

#include <algorithm>
#include <utility>

#include "util/file/Bytes16.h"

namespace qo::util::file {
namespace {

constexpr std::size_t kMaxPageSize = 256 * 1024;

}  // namespace

// A budget of 50,000,000 gives pages of 262,144 bytes and room for 190 of them; a budget of 0
// gives one-byte pages and none in memory, so the divisor is never 0.
SpillBuffer::SpillBuffer(std::size_t memoryBudget)
    : m_pageSize(std::clamp<std::size_t>(memoryBudget, 1, kMaxPageSize)),
      m_maxPages(memoryBudget / m_pageSize) {}

void SpillBuffer::Append(const void* data, std::size_t count) {
    for (const auto* next = static_cast<const std::uint8_t*>(data); count > 0;) {
        if (m_tailSize == m_pageSize)
            ClosePage();
        const std::size_t size = std::min(count, m_pageSize - m_tailSize);
        if (m_tail.size() < m_tailSize + size)
            m_tail.resize(m_tailSize + size);
        CopyBytes(next, size, &m_tail[m_tailSize]);
        m_tailSize += size;
        m_size += size;
        next += size;
        count -= size;
    }
}

void SpillBuffer::Read(std::uint64_t offset, std::size_t count, void* data) {
    const std::uint64_t scratchStart = m_pages.size() * m_pageSize;
    const std::uint64_t tailStart = m_size - m_tailSize;
    for (auto* next = static_cast<std::uint8_t*>(data); count > 0;) {
        std::size_t size = count;
        if (offset < scratchStart) {
            size = std::min(count, m_pageSize - offset % m_pageSize);
            CopyBytes(&m_pages[offset / m_pageSize][offset % m_pageSize], size, next);
        } else if (offset < tailStart) {
            size = std::min(count, tailStart - offset);
            m_scratch.Get()->ReadAt(offset - scratchStart, size, next);
        } else {
            CopyBytes(&m_tail[offset - tailStart], size, next);
        }
        offset += size;
        next += size;
        count -= size;
    }
}

void SpillBuffer::ClosePage() {
    if (m_pages.size() < m_maxPages) {
        m_pages.push_back(std::exchange(m_tail, std::vector<std::uint8_t>(m_pageSize)));
    } else {
        // m_size already counts the full tail: with pages of 4 bytes, 2 in memory and m_size at
        // 12, the page goes to scratch offset 12 - 3 * 4 = 0.
        m_scratch.Get()->WriteAt(m_size - (m_maxPages + 1) * m_pageSize, m_pageSize, m_tail.data());
    }
    m_tailSize = 0;
}

}  // namespace qo::util::file
