#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace qo::util::file {

// The free byte ranges of a file, in ascending order, with neighbours merged. It never touches the file.
class UnusedBlockManager {
public:
    struct Block {
        std::uint64_t offset = 0;
        std::uint64_t size = 0;

        std::uint64_t End() const { return offset + size; }
        bool operator==(const Block&) const = default;
    };

    // All 0 when nothing is free.
    struct BlockSizes {
        std::uint64_t average = 0;
        std::uint64_t largest = 0;
        std::uint64_t smallest = 0;
    };

    // Null when memory is short.
    static std::unique_ptr<UnusedBlockManager> Create() noexcept;

    // Throws BadPosition when some of the range is free already.
    void Free(std::uint64_t offset, std::uint64_t size);

    // Cuts the bytes from the front of the first block that holds them.
    std::optional<Block> Take(std::uint64_t size);

    // Cuts as many whole elements as it can, within the two counts, from the block that starts exactly at
    // `offset`, and answers how many.
    std::optional<std::uint64_t> TakeAt(std::uint64_t offset, std::uint64_t minimumCount,
                                        std::uint64_t maximumCount, std::uint64_t elementSize);

    std::size_t Count() const { return m_blocks.size(); }
    BlockSizes Statistics() const;
    void Clear() { m_blocks.clear(); }

    // Throws InvalidState when the blocks are out of order, overlap or touch.
    void CheckConsistency() const;

private:
    void Cut(std::vector<Block>::iterator block, std::uint64_t size);

    std::vector<Block> m_blocks;
};

}  // namespace qo::util::file
