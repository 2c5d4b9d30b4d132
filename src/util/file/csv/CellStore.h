#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/file/Bytes16.h"
#include "util/file/SpillBuffer.h"
#include "util/file/csv/ICsvBlock.h"

namespace qo::util::file {

// The texts of a block's cells, taken in by row and given out by column. The host pulls one channel after
// another; with the texts turned round like this, the data file is read once and a channel reads nothing but
// its own bytes, however many there are. Keeping texts, not values, leaves the conversion open until the
// read.
//
// Rows are gathered in groups. A group goes to a SpillBuffer column by column: a tag for each cell, then the
// cells' bytes.
class CellStore {
public:
    // A cell's size in bytes, with kOther unless those are its text in Encoding::Ansi. Other cells are
    // missing (no bytes), UTF-16 (an even size), or so long that only their place in the data file is kept.
    using Tag = std::uint8_t;
    static constexpr Tag kOther = 0x80;
    static constexpr Tag kMissing = kOther;
    static constexpr std::size_t kMaxNarrowLength = kOther - 1;

    // Consecutive cells of a column. They stay valid until the next read.
    struct Run {
        std::span<const Tag> tags;
        std::span<const std::string_view> bytes;  // padded as a batch of INumericFormat must be
    };

    CellStore(std::size_t columnCount, std::size_t memoryBudget);

    std::size_t ColumnCount() const noexcept { return m_columnCount; }
    std::uint64_t RowCount() const noexcept { return m_rowCount; }

    // A row gets one cell for each column, then EndRow. Finish follows the last row.
    void AddMissing(std::size_t column) { Add(column, kMissing); }
    // Answers where to put the text, with room for Bytes16::kSize bytes more.
    char* AddNarrow(std::size_t column, std::size_t length) { return Add(column, static_cast<Tag>(length)); }
    // False for a text that is too long.
    bool TryAddText(std::size_t column, std::wstring_view text);
    void AddPlace(std::size_t column, ValuePlace place);
    void EndRow();
    void Finish();

    // Up to `maxCount` cells, and at least one, from a row that exists.
    std::span<const Tag> ReadTags(std::size_t column, std::uint64_t row, std::size_t maxCount);
    Run Read(std::size_t column, std::uint64_t row, std::size_t maxCount);

    // How many cells of the column, from a row that exists on to the end of its group, are sure to hold no
    // letter n in either case; 0 where one may. Every word for no finite number has one, so that a reader of
    // integers need not look at these texts again for such a word.
    std::size_t RowsWithoutN(std::size_t column, std::uint64_t row) const;

    // The text of a cell that is not missing; the tokenizer reads that of a place, as `encoding`. It stays
    // valid until the next call on the store or the tokenizer.
    std::wstring_view TextOf(Tag tag, std::string_view bytes, ICsvBlock& tokenizer, Encoding encoding);

private:
    // A column's bytes in the group being gathered.
    struct Gathered {
        std::vector<char> bytes;
        std::size_t size = 0;
    };

    struct Group {
        std::uint64_t firstRow;
        std::size_t rowCount;
        std::uint64_t offset;
        std::vector<std::uint32_t> columnOffsets;  // from `offset`
        std::vector<bool> mayHoldN;                // for each column
    };

    // Where a column's last read ended, so that reading on does not count the group's bytes again.
    struct Cursor {
        std::uint64_t row = 0;
        std::size_t bytesBefore = 0;  // within the group
    };

    static std::size_t SizeOf(Tag tag) noexcept { return tag & kMaxNarrowLength; }

    char* Add(std::size_t column, Tag tag) {
        Gathered& gathered = m_gathered[column];
        const std::size_t start = gathered.size;
        gathered.size += SizeOf(tag);
        if (gathered.size + Bytes16::kSize > gathered.bytes.size())
            Grow(gathered);
        char* bytes = gathered.bytes.data() + start;
        m_tags[column * m_maxGroupRows + m_groupRows] = tag;
        return bytes;
    }

    void Grow(Gathered& gathered);
    void CloseGroup();
    const Group& GroupOf(std::uint64_t row) const;

    std::size_t m_columnCount;
    std::size_t m_maxGroupRows;
    std::uint64_t m_rowCount = 0;

    std::size_t m_groupRows = 0;
    std::vector<Gathered> m_gathered;
    // The columns that have a cell in the group being gathered whose bytes are its place, not its text.
    std::vector<bool> m_gatheredPlaces;
    std::size_t m_gatheredCapacity = 0;
    std::vector<Tag> m_tags;  // column after column while gathering; afterwards those last read

    SpillBuffer m_data;
    std::vector<Group> m_groups;

    std::vector<Cursor> m_cursors;
    std::vector<char> m_bytes;
    std::vector<std::string_view> m_views;
    std::wstring m_text;
};

}  // namespace qo::util::file
