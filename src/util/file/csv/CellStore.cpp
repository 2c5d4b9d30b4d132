/*
 * Stores the cells of a table column by column, in groups of rows, and reads runs of them back.
 * Added cells gather in memory for each column until EndRow or Finish has CloseGroup append them
 * to m_data, a column's tags first and its bytes behind them. Finish must come before any reading:
 * it closes the last group, and ReadTags then uses m_tags, which held the gathered tags, as its
 * buffer. What the reading methods return points into such shared buffers, so a later call may
 * overwrite it.
 */
#include "util/file/csv/CellStore.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace qo::util::file {
namespace {

// A group of a narrow block stays in the processor's cache. One of a wide block takes more memory, so that a
// column's share of it is still worth a system call.
constexpr std::size_t kMaxGroupRows = 8000;
constexpr std::size_t kMaxGroupCells = 1'000'000;
constexpr std::size_t kMaxGatheredBytes = 48 * 1024 * 1024;
// A small budget gets small groups.
constexpr std::size_t kBudgetForEachCell = 16;

// The size is odd, which that of no UTF-16 text is.
constexpr CellStore::Tag kPlace = CellStore::kOther | (sizeof(ValuePlace) + 1);

// A buffer that only grows is not filled with zeros again and again.
template <class T>
std::span<T> Room(std::vector<T>& buffer, std::size_t size) {
    if (buffer.size() < size)
        buffer.resize(size);
    return std::span(buffer).first(size);
}

// Whether some of the bytes may be a letter n in either case: as a text in Encoding::Ansi, whose bytes beyond
// ASCII are never one, or as UTF-16, whose n has the same byte. A Bytes16 may be read behind the last of
// them.
bool MayHoldN(const char* bytes, std::size_t size) {
    constexpr char kSmall = 0x20;
    // Setting bit 0x20 turns N (0x4E) into n (0x6E), so one comparison finds both. The other half
    // of a UTF-16 character can match too, which costs a closer look but misses nothing.
    const auto marks = [](Bytes16 chunk) { return (chunk | Bytes16(kSmall)).Equal(Bytes16('n')); };
    Bytes16 found(0);
    std::size_t done = 0;
    for (; done + Bytes16::kSize <= size; done += Bytes16::kSize)
        found = found | marks(Bytes16::Load(bytes + done));
    found = found | marks(Bytes16::Load(bytes + done).Splice(size - done, Bytes16(0)));
    return found.TopBits() != 0;
}

}  // namespace

// With a large budget, 500 columns get groups of 1,000,000 / 500 = 2000 rows, while 100 columns
// would get 10,000 and are held to 8000. The lower bound of 1 lets even the widest table fill a
// group.
CellStore::CellStore(std::size_t columnCount, std::size_t memoryBudget)
    : m_columnCount(columnCount),
      m_maxGroupRows(std::clamp<std::size_t>(
          std::min(kMaxGroupCells, memoryBudget / kBudgetForEachCell) / std::max<std::size_t>(columnCount, 1),
          1, kMaxGroupRows)),
      m_gathered(columnCount),
      m_gatheredPlaces(columnCount),
      m_tags(columnCount * m_maxGroupRows),
      m_data(memoryBudget),
      m_cursors(columnCount) {}

bool CellStore::TryAddText(std::size_t column, std::wstring_view text) {
    const bool narrow = std::ranges::all_of(text, [](wchar_t character) { return character < kAsciiEnd; });
    // The size counts bytes: 5 ASCII characters take 5, but a single other character among them
    // makes it 10. An even size also keeps the tag apart from kPlace.
    const std::size_t size = narrow ? text.size() : text.size() * sizeof(wchar_t);
    if (size > kMaxNarrowLength)
        return false;
    if (narrow)
        std::ranges::transform(text, AddNarrow(column, size),
                               [](wchar_t character) { return static_cast<char>(character); });
    else
        std::memcpy(Add(column, static_cast<Tag>(kOther | size)), text.data(), size);
    return true;
}

void CellStore::AddPlace(std::size_t column, ValuePlace place) {
    std::memcpy(Add(column, kPlace), &place, sizeof place);
    m_gatheredPlaces[column] = true;
}

void CellStore::Grow(Gathered& gathered) {
    // Long strides towards what a full group is likely to take, and a little more.
    const std::size_t expected = gathered.size * m_maxGroupRows / (m_groupRows + 1);
    // The row in progress counts as well. At 1000 bytes in row 100 of 8000, the estimate is 80,000
    // bytes, and the cap of eight times the size makes it 8000 plus the padding, which MayHoldN
    // needs for its last load.
    const std::size_t capacity = std::min(expected + expected / 8, 8 * gathered.size) + Bytes16::kSize;
    m_gatheredCapacity += capacity - gathered.bytes.size();
    gathered.bytes.resize(capacity);
}

void CellStore::EndRow() {
    ++m_rowCount;
    if (++m_groupRows == m_maxGroupRows)
        CloseGroup();
    // Long cells end a group before its rows are full. The group must be written before the
    // buffers go, and the total restarts at 0 because Grow adds only differences to it.
    if (m_gatheredCapacity > kMaxGatheredBytes) {
        CloseGroup();
        std::ranges::generate(m_gathered, [] { return Gathered(); });
        m_gatheredCapacity = 0;
    }
}

void CellStore::Finish() {
    CloseGroup();
    m_gathered = std::vector<Gathered>();
    m_tags = std::vector<Tag>();
}

void CellStore::CloseGroup() {
    if (m_groupRows == 0)
        return;
    Group group{m_rowCount - m_groupRows, m_groupRows, m_data.Size(),
                std::vector<std::uint32_t>(m_columnCount), std::vector<bool>(m_columnCount)};
    for (std::size_t column = 0; column < m_columnCount; ++column) {
        Gathered& gathered = m_gathered[column];
        // Counted from the start of the group, so it does not grow with the store. A tag takes one
        // byte: cells of 2, 0 and 3 bytes fill 3 + 5 bytes, and the next column starts 8 further
        // on.
        group.columnOffsets[column] = static_cast<std::uint32_t>(m_data.Size() - group.offset);
        m_data.Append(&m_tags[column * m_maxGroupRows], m_groupRows);
        m_data.Append(gathered.bytes.data(), gathered.size);
        // The text behind a place is not among these bytes, so it has to count as a possible n.
        group.mayHoldN[column] = m_gatheredPlaces[column] || MayHoldN(gathered.bytes.data(), gathered.size);
        gathered.size = 0;
    }
    m_groups.push_back(std::move(group));
    m_groupRows = 0;
    m_gatheredPlaces.assign(m_columnCount, false);
}

const CellStore::Group& CellStore::GroupOf(std::uint64_t row) const {
    // The last group that starts at or before the row. At least one group must exist.
    return *std::prev(std::ranges::upper_bound(m_groups, row, {}, &Group::firstRow));
}

std::span<const CellStore::Tag> CellStore::ReadTags(std::size_t column, std::uint64_t row,
                                                    std::size_t maxCount) {
    const Group& group = GroupOf(row);
    const std::size_t first = row - group.firstRow;
    const std::span tags = Room(m_tags, std::min(maxCount, group.rowCount - first));
    m_data.Read(group.offset + group.columnOffsets[column] + first, tags.size(), tags.data());
    return tags;
}

std::size_t CellStore::RowsWithoutN(std::size_t column, std::uint64_t row) const {
    const Group& group = GroupOf(row);
    // 0 tells the caller to look at the cells; otherwise the answer reaches to the end of the
    // group.
    return group.mayHoldN[column] ? 0 : group.firstRow + group.rowCount - row;
}

CellStore::Run CellStore::Read(std::size_t column, std::uint64_t row, std::size_t maxCount) {
    const auto bytesOf = [](std::span<const Tag> cells) {
        std::size_t sum = 0;
        for (const Tag tag : cells)
            sum += SizeOf(tag);
        return sum;
    };
    const Group& group = GroupOf(row);
    Cursor from = m_cursors[column];
    // Cells vary in length, so finding a row means adding up the sizes before it, and the cursor
    // saves repeating that when reading goes forward. A cursor exactly at the group's first row
    // may have been left by the group before, with that group's byte count, so it is dropped too.
    if (from.row <= group.firstRow || from.row > row)
        from = {group.firstRow, 0};

    const std::size_t passed = row - from.row;
    const auto allTags = ReadTags(column, from.row, passed + std::min(maxCount, group.rowCount));
    const auto tags = allTags.subspan(passed);
    // From a cursor at row 100 with 900 bytes before it, a read at row 120 adds the sizes of the
    // 20 cells between.
    const std::size_t bytesBefore = from.bytesBefore + bytesOf(allTags.first(passed));
    const std::size_t size = bytesOf(tags);
    char* next = Room(m_bytes, size + conv::INumericFormat::kBatchPadding).data();
    m_data.Read(group.offset + group.columnOffsets[column] + group.rowCount + bytesBefore, size, next);
    m_cursors[column] = {row + tags.size(), bytesBefore + size};

    const std::span views = Room(m_views, tags.size());
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const std::size_t length = SizeOf(tags[i]);
        views[i] = {next, length};
        next += length;
    }
    return {tags, views};
}

std::wstring_view CellStore::TextOf(Tag tag, std::string_view bytes, ICsvBlock& tokenizer,
                                    Encoding encoding) {
    // Tested before kOther, whose bit a place carries as well.
    if (tag == kPlace) {
        ValuePlace place;
        std::memcpy(static_cast<void*>(&place), bytes.data(), sizeof place);
        return tokenizer.GetTextAt(place, encoding);
    }
    m_text.clear();
    if (tag & kOther) {
        m_text.resize(bytes.size() / sizeof(wchar_t));
        std::memcpy(m_text.data(), bytes.data(), bytes.size());
    } else {
        DecodeAnsi(bytes, m_text);
    }
    return m_text;
}

}  // namespace qo::util::file
