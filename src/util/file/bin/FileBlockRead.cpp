/*
 * Gathers values that lie scattered over records into dense arrays. ReadBlocks sends single values
 * per record to ReadStrided, which prefers the column cache of a described layout, and runs of
 * values to ReadRuns; the direct way of both ends in Gather, which views spans of records through
 * the window and copies the fields out. The cache gets its rows through Records::Fill, which calls
 * Gather as well. Forget drops window and layouts together, so reads take the direct way until
 * records are described again.
 */
#include "util/file/bin/FileBlockRead.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "util/file/Exception.h"

namespace qo::util::file::bin {
namespace {

// Skipping so many bytes with another system call costs less than reading them.
constexpr std::uint64_t kGapWorthSkipping = 16 * 1024;

// position + count * size. No file reaches a place that would not fit into a position.
std::uint64_t Advance(std::uint64_t position, std::uint64_t count, std::uint64_t size = 1) {
    // Testing by division keeps position + count * size from wrapping around; a size of 0 adds
    // nothing and must not become a divisor.
    if (position > kMaxFilePosition || (size != 0 && count > (kMaxFilePosition - position) / size))
        throw Exception::EndOfData();
    return position + count * size;
}

// With a size that is a constant, each copy is a single move.
template <class Size>
void CopyEach(const std::uint8_t* from, std::uint64_t stride, std::size_t count, Size size, std::byte* to) {
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(to + i * size, from + i * stride, size);
}

// Tries the sizes 1, 2, 4 and 8 by calling itself with the doubled size. A field of 4 bytes stops
// at the third; one of 6 falls through to 16, where the copy takes its length at run time.
template <std::size_t kSize = 1>
void CopyField(const std::uint8_t* from, std::uint64_t stride, std::size_t count, std::size_t size,
               std::byte* to) {
    if constexpr (kSize > sizeof(std::uint64_t))
        CopyEach(from, stride, count, size, to);
    else if (size == kSize)
        CopyEach(from, stride, count, std::integral_constant<std::size_t, kSize>(), to);
    else
        CopyField<kSize * 2>(from, stride, count, size, to);
}

}  // namespace

FileBlockRead::FileBlockRead(IFileIO* io, std::size_t windowSize, const ColumnCache::Limits& limits)
    : m_io(io), m_window(io, windowSize), m_windowSize(windowSize), m_limits(limits) {}

void FileBlockRead::DescribeRecords(const RecordLayout& layout) {
    const auto known = m_records.find(layout.position);
    if (known != m_records.end() && known->second.layout == layout)
        return;
    // try_emplace leaves an existing entry alone, so the old layout and its cache must go first.
    // An equal layout has returned above and kept its cached rows.
    m_records.erase(layout.position);
    m_records.try_emplace(layout.position, *this, layout);
}

void FileBlockRead::Forget() noexcept {
    m_window.Reset();
    m_records.clear();
}

void FileBlockRead::ReadAt(std::uint64_t position, std::uint64_t count, void* data) {
    // Only the check matters here: a range past the largest position throws before anything is
    // read.
    Advance(position, count);
    ReadBytes(position, count, static_cast<std::byte*>(data));
}

void FileBlockRead::ReadBlocks(const ChannelInfo& info, std::uint64_t index, std::uint64_t count,
                               void* values) {
    if (count == 0)
        return;
    if (info.valuesPerBlock == 1)
        ReadStrided(info, index, count, static_cast<std::byte*>(values));
    else
        ReadRuns(info, index, count, static_cast<std::byte*>(values));
}

void FileBlockRead::ReadStrided(const ChannelInfo& info, std::uint64_t index, std::uint64_t count,
                                std::byte* out) {
    if (ReadShared(info, index, count, out))
        return;
    const Field field{info.recordOffset, info.ValueSize(), out};
    Gather(Advance(info.position, index, info.stride), info.stride, count, {&field, 1});
}

void FileBlockRead::ReadRuns(const ChannelInfo& info, std::uint64_t index, std::uint64_t count,
                             std::byte* out) {
    const std::uint64_t runLength = info.valuesPerBlock;
    if (runLength == 0)
        throw Exception(tStatus::InvalidArgument, L"A block must include at least one value!");
    const std::uint64_t size = info.ValueSize();
    // At most three steps: the end of a run, whole runs, and the start of one.
    while (count > 0) {
        // With runs of 4, index 2 and count 11, the steps take 2 values of one record, then 2
        // whole records of 4, then 1 value of the next. Only a step that fills a whole run can
        // span several records.
        const std::uint64_t skipped = index % runLength;
        const std::uint64_t length = std::min(runLength - skipped, count);
        const std::uint64_t records = length == runLength ? count / runLength : 1;
        const Field field{Advance(info.recordOffset, skipped, size), length * size, out};
        Gather(Advance(info.position, index / runLength, info.stride), info.stride, records, {&field, 1});
        index += records * length;
        count -= records * length;
        out += records * length * size;
    }
}

// False when the values are no field of described records.
bool FileBlockRead::ReadShared(const ChannelInfo& info, std::uint64_t index, std::uint64_t count,
                               std::byte* out) {
    const auto found = m_records.find(info.position);
    if (found == m_records.end() || found->second.layout.stride != info.stride)
        return false;
    Records& records = found->second;
    const auto& bounds = records.layout.fieldBounds;
    const auto bound = std::ranges::lower_bound(bounds, info.recordOffset);
    const auto column = static_cast<std::size_t>(bound - bounds.begin());
    // The first test guards the dereference and rules out the last bound, which ends a field and
    // starts none. With bounds 0, 8, 12 and 20, offset 8 and 4-byte values give column 1. Rows
    // past the described ones go the direct way.
    if (column + 1 >= bounds.size() || *bound != info.recordOffset ||
        records.RowBytes(column) != info.ValueSize() || index + count > records.RowCount())
        return false;
    records.cache.Read(records, column, index, count, out);
    return true;
}

// The fields are in ascending order. Nothing behind the last field of the last record need be in the file.
void FileBlockRead::Gather(std::uint64_t position, std::uint64_t stride, std::uint64_t recordCount,
                           std::span<const Field> fields) {
    const std::uint64_t firstOffset = fields.front().offset;
    const std::uint64_t width = Advance(fields.back().offset, fields.back().size) - firstOffset;
    const bool isSparse = stride > width + kGapWorthSkipping;
    // A window of 1000 bytes with stride 100 and width 8 takes 10 records at a time, which need 9
    // * 100 + 8 = 908 bytes. The stride must not be 0, since it divides the window size.
    const std::uint64_t recordsInWindow = isSparse ? 1 : std::max<std::uint64_t>(m_windowSize / stride, 1);
    position = Advance(position, firstOffset);
    for (std::uint64_t done = 0; done < recordCount; done += recordsInWindow) {
        const std::size_t count = std::min(recordsInWindow, recordCount - done);
        const std::size_t needed = (count - 1) * stride + width;
        const auto bytes = m_window.View(Advance(position, done, stride), needed);
        if (bytes.size() < needed)
            throw Exception::EndOfData();
        for (const Field& field : fields) {
            CopyField(&bytes[field.offset - firstOffset], stride, count, field.size,
                      field.out + done * field.size);
        }
    }
}

void FileBlockRead::ReadBytes(std::uint64_t position, std::uint64_t count, std::byte* out) {
    // A long read goes straight to the caller's buffer and leaves the window as it is.
    if (count > kGapWorthSkipping) {
        m_io->ReadAt(position, count, out);
    } else {
        m_window.Seek(position);
        m_window.Read(count, out);
    }
}

std::size_t FileBlockRead::Records::RowBytes(std::size_t column) const {
    return layout.fieldBounds[column + 1] - layout.fieldBounds[column];
}

void FileBlockRead::Records::Fill(std::uint64_t firstRow, std::size_t rowCount,
                                  std::span<const ColumnCache::Target> targets) {
    // One Gather serves all the targets, so they share a single pass over the records. They must
    // come in ascending column order, because Gather takes the span to read from the first and the
    // last field.
    std::vector<Field> fields;
    fields.reserve(targets.size());
    for (const auto& [column, rows] : targets)
        fields.push_back({layout.fieldBounds[column], RowBytes(column), rows});
    reader.Gather(layout.position + firstRow * layout.stride, layout.stride, rowCount, fields);
}

}  // namespace qo::util::file::bin
