/*
 * Keeps the free ranges of a file in one sorted vector, so that freed room can be handed out
 * again. Free adds a range and joins it to its neighbours, while Take and TakeAt pick a block and
 * cut bytes from its front. The search in Free relies on the blocks being in order with gaps
 * between them.
 */
#include "util/file/bin/UnusedBlockManager.h"

#include <algorithm>
#include <new>

#include "util/file/Exception.h"

namespace qo::util::file {
namespace {

using Block = UnusedBlockManager::Block;

// False when the range does not touch the block.
bool Merge(Block& block, const Block& range) {
    // Ends are exclusive, so a range that merely touches the block passes these tests. With the
    // block {100, 50}, the range {150, 20} gives {100, 70}, but {149, 20} starts inside and
    // throws.
    const bool startsInside = block.offset <= range.offset && range.offset < block.End();
    const bool endsInside = block.offset < range.End() && range.End() < block.End();
    const bool covers = range.offset <= block.offset && range.End() >= block.End();
    if (startsInside || endsInside || covers)
        throw Exception(tStatus::BadPosition, L"Bloocks are overlapping!");
    if (range.offset != block.End() && range.End() != block.offset)
        return false;
    block = {std::min(block.offset, range.offset), block.size + range.size};
    return true;
}

}  // namespace

std::unique_ptr<UnusedBlockManager> UnusedBlockManager::Create() noexcept {
    return std::unique_ptr<UnusedBlockManager>(new (std::nothrow) UnusedBlockManager);
}

void UnusedBlockManager::Free(std::uint64_t offset, std::uint64_t size) {
    const Block range{offset, size};
    auto block = m_blocks.begin();
    for (; block != m_blocks.end(); ++block) {
        if (Merge(*block, range)) {
            // The range may have closed the gap to the next block. With {0, 10} and {20, 10} free,
            // freeing {10, 10} gives {0, 20} and then {0, 30}.
            const auto follower = block + 1;
            if (follower != m_blocks.end() && Merge(*block, *follower))
                m_blocks.erase(follower);
            return;
        }
        // The range ends before this block, so no later one can touch it, and it is inserted here.
        if (block->offset > offset)
            break;
    }
    m_blocks.insert(block, range);
}

std::optional<Block> UnusedBlockManager::Take(std::uint64_t size) {
    const auto block =
        std::ranges::find_if(m_blocks, [size](const Block& free) { return free.size >= size; });
    if (block == m_blocks.end())
        return std::nullopt;
    // Copied first, because Cut moves or erases the block.
    const Block taken{block->offset, size};
    Cut(block, size);
    return taken;
}

std::optional<std::uint64_t> UnusedBlockManager::TakeAt(std::uint64_t offset, std::uint64_t minimumCount,
                                                        std::uint64_t maximumCount,
                                                        std::uint64_t elementSize) {
    if (minimumCount > maximumCount || elementSize == 0)
        throw Exception(tStatus::InvalidState, L"Parameter Range!");
    const auto block = std::ranges::find(m_blocks, offset, &Block::offset);
    // Division rounds down: 50 bytes hold 6 elements of 8, and the last 2 bytes stay free.
    if (block == m_blocks.end() || block->size / elementSize < minimumCount)
        return std::nullopt;
    const std::uint64_t count = std::min(maximumCount, block->size / elementSize);
    Cut(block, count * elementSize);
    return count;
}

UnusedBlockManager::BlockSizes UnusedBlockManager::Statistics() const {
    if (m_blocks.empty())
        return {};
    std::uint64_t sum = 0;
    for (const Block& block : m_blocks)
        sum += block.size;
    const auto [smallest, largest] = std::ranges::minmax(m_blocks, {}, &Block::size);
    return {sum / m_blocks.size(), largest.size, smallest.size};
}

void UnusedBlockManager::CheckConsistency() const {
    for (std::size_t i = 1; i < m_blocks.size(); ++i) {
        const Block& previous = m_blocks[i - 1];
        const std::uint64_t lastByte = previous.size == 0 ? previous.offset : previous.End() - 1;
        if (previous.offset >= m_blocks[i].offset)
            throw Exception(tStatus::InvalidState, L"Wrong sorting order!");
        if (lastByte >= m_blocks[i].offset)
            throw Exception(tStatus::InvalidState, L"Overlapping blocks!");
        if (lastByte + 1 == m_blocks[i].offset)
            throw Exception(tStatus::InvalidState, L"Continous blocks found!");
    }
}

void UnusedBlockManager::Cut(std::vector<Block>::iterator block, std::uint64_t size) {
    // The size must not exceed the block's, or the subtraction wraps. An exact fit erases the
    // block, so that no empty one remains.
    if (size == block->size)
        m_blocks.erase(block);
    else
        *block = {block->offset + size, block->size - size};
}

}  // namespace qo::util::file
