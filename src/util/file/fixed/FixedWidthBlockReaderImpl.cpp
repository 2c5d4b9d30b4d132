/*
 * Reads numbers, times and texts that stand at fixed character positions in the lines of a file,
 * as consecutive elements of one channel at a time. A request goes from GetValues to ReadLines and
 * on to ReadSamples, which looks up where the lines start, loads their texts, and has
 * ConvertSamples cut out each value and hand it to the column's Convert. Numbers take a way round
 * through m_sharedNumbers, for which Fill reads several columns in one pass. The line cache, the
 * column starts and the value counts of the last line are worked out when first needed. Whatever
 * changes a setting or the list of channels must therefore drop what was derived from it.
 */
#include "util/file/fixed/FixedWidthBlockReaderImpl.h"

#include <algorithm>
#include <array>
#include <utility>

#include "util/file/Exception.h"
#include "util/file/fixed/FixedWidthChannelReaderImpl.h"

namespace qo::util::file::fixedWidth {
namespace {

// From this plugin version on, a value that runs past the end of its line keeps the characters
// that are there; below it, such a value is empty.
constexpr double kVersionThatClips = 1.5;
constexpr double kVersionWithBlockWidth = 1.6;

constexpr std::size_t kLinesInBatch = 1024;
// The texts that one call of Convert gets at most; they stand in an array on the stack in
// ConvertSamples.
constexpr std::size_t kTextsInBatch = 256;

// Beyond every line, yet small enough to be added to and doubled.
constexpr std::uint64_t kUnreachableColumn = std::uint64_t{1} << 60;

// The column behind `count` values of a channel that start at `first`.
std::uint64_t ColumnBehind(std::uint64_t first, const Column& column, std::uint64_t count) {
    // Both parts of the sum are held to the bound, so it cannot overflow however wide the channels
    // are. From 10 on, 3 values of 5 characters end before column 25.
    return std::min(first + std::min(count * column.characterCount, kUnreachableColumn), kUnreachableColumn);
}

// Element types without a reader leave the entry in AddChannelOfType empty, which makes it throw.
template <class T>
constexpr bool kHasReader = !std::is_pointer_v<T> && !std::is_same_v<T, std::uint64_t>;

// Whether the one text that it is given holds data, as the cutter tells it.
class DataProbe final : public Column {
public:
    DataProbe(const CellCutter& cutter, std::uint32_t characters)
        : Column(sizeof(bool), false, {.characterCount = characters}), m_cutter(cutter) {}

    void Convert(std::span<const std::string_view> texts, const Formats&, void* holds) override {
        *static_cast<bool*>(holds) = m_cutter.HoldsData(texts.front());
    }

    void Convert(std::span<const std::wstring_view> texts, const Formats&, void* holds) override {
        *static_cast<bool*>(holds) = m_cutter.HoldsData(texts.front());
    }

private:
    const CellCutter& m_cutter;
};

}  // namespace

ComPtr<IFixedWidthBlockReader> CreateFixedWidthBlockReader(IFileIO* file, std::uint64_t position,
                                                           Encoding encoding,
                                                           conv::INumericFormat* numericFormat,
                                                           conv::ITimeFormat* timeFormat,
                                                           double pluginVersion, const ReaderLimits& limits) {
    return MakeCom<CFixedWidthBlockReaderImpl>(
        file, position, encoding, Formats{ComPtr(numericFormat), ComPtr(timeFormat)}, pluginVersion, limits);
}

CFixedWidthBlockReaderImpl::CFixedWidthBlockReaderImpl(IFileIO* file, std::uint64_t position,
                                                       Encoding encoding, Formats formats,
                                                       double pluginVersion, const ReaderLimits& limits)
    : m_file(file),
      m_fileSize(file ? file->GetSize() : 0),
      m_limits(limits),
      m_formats(std::move(formats)),
      m_offersBlockWidth(pluginVersion >= kVersionWithBlockWidth),
      m_rules{.position = position, .encoding = encoding, .lineFeeds = {}},
      m_cutter(pluginVersion >= kVersionThatClips),
      m_texts(file, encoding, limits.windowSize),
      m_sharedNumbers(limits.sharing) {}

// A caller may still hold channel readers, so their pointers to this block have to be cleared
// before it goes.
CFixedWidthBlockReaderImpl::~CFixedWidthBlockReaderImpl() {
    RemoveAll();
}

ComPtr<IFixedWidthChannelReaderBase> CFixedWidthBlockReaderImpl::Item(std::uint32_t index) const {
    return index < Count() ? m_channels[index].reader : nullptr;
}

std::vector<ComPtr<IFixedWidthChannelReaderBase>> CFixedWidthBlockReaderImpl::NewEnum() const {
    std::vector<ComPtr<Channel>> readers(m_channels.size());
    std::ranges::transform(m_channels, readers.begin(), &Entry::reader);
    return readers;
}

HRESULT CFixedWidthBlockReaderImpl::Remove(std::uint32_t index) {
    if (index >= Count())
        return E_INVALIDARG;
    // Comes before the erase, which may release the last reference to the reader and the column
    // with it.
    m_channels[index].column->block = nullptr;
    m_channels.erase(m_channels.begin() + index);
    // The channels behind the gap move up by one, and each must know its new place, since starts
    // and counts are looked up by it.
    for (std::uint32_t i = index; i < Count(); ++i)
        m_channels[i].column->index = i;
    InvalidateColumnsFrom(index);
    return S_OK;
}

void CFixedWidthBlockReaderImpl::RemoveAll() {
    for (const Entry& entry : m_channels)
        entry.column->block = nullptr;
    m_channels.clear();
    InvalidateColumnsFrom(0);
}

HRESULT CFixedWidthBlockReaderImpl::Swap(std::uint32_t first, std::uint32_t second) {
    if (first >= Count() || second >= Count())
        return E_INVALIDARG;
    std::swap(m_channels[first], m_channels[second]);
    m_channels[first].column->index = first;
    m_channels[second].column->index = second;
    // Channels before the lower of the two keep their starts, as a start depends only on the
    // widths in front of it.
    InvalidateColumnsFrom(std::min(first, second));
    return S_OK;
}

ComPtr<IFixedWidthChannelReaderBase> CFixedWidthBlockReaderImpl::AddChannelOfType(
    DataCache::DataTypeDa type, std::uint32_t characterCount) {
    Entry entry{};
    DataCache::VisitElementType(type, [&]<class T>(std::type_identity<T>) {
        if constexpr (kHasReader<T>) {
            const auto reader = MakeCom<CFixedWidthChannelReaderImpl<T>>();
            // Both members point to the same object: the first holds the reference, the second is
            // a plain pointer that lives as long as the first.
            entry = {reader, reader.Get()};
        }
    });
    if (!entry.reader)
        throw Exception(tStatus::UnknownDataType, L"Data type unknown at this method!");
    entry.column->characterCount = characterCount;
    entry.column->index = Count();
    entry.column->block = this;
    m_channels.push_back(entry);
    InvalidateColumnsFrom(entry.column->index);
    return entry.reader;
}

// The lines stay as they are, but the value counts of the last line go, because HoldsData counts
// trim characters as no data.
void CFixedWidthBlockReaderImpl::SetTrimCharacters(std::wstring_view characters) {
    m_cutter.SetTrimCharacters(characters);
    m_formats.trimCharacters = characters;
    m_lastLineValues.clear();
    ForgetNumbers();
}

void CFixedWidthBlockReaderImpl::SetLineFeeds(std::wstring_view lineFeeds) {
    m_rules.lineFeeds = lineFeeds;
    DiscardLineCache();
}

HRESULT CFixedWidthBlockReaderImpl::put_Position(std::uint64_t position) {
    if (position > kMaxFilePosition)
        return E_INVALIDARG;
    m_rules.position = position;
    DiscardLineCache();
    return S_OK;
}

HRESULT CFixedWidthBlockReaderImpl::put_BlockLength(std::uint64_t lines) {
    if (lines == 0)
        return E_INVALIDARG;
    m_rules.maximumLines = lines;
    DiscardLineCache();
    return S_OK;
}

HRESULT CFixedWidthBlockReaderImpl::get_BlockWidth(std::int32_t* bytes) const {
    if (!m_offersBlockWidth)
        return E_NOTIMPL;
    *bytes = m_rules.width;
    return S_OK;
}

HRESULT CFixedWidthBlockReaderImpl::put_BlockWidth(std::int32_t bytes) {
    if (!m_offersBlockWidth)
        return E_NOTIMPL;
    if (bytes < 0)
        return E_INVALIDARG;
    // Setting the width that is already there keeps the line cache.
    if (std::exchange(m_rules.width, bytes) != bytes)
        DiscardLineCache();
    return S_OK;
}

std::uint64_t CFixedWidthBlockReaderImpl::GetValueCount(const Column& column) {
    EnsureLineCache();
    // Also keeps LastLineValueCount from dividing by zero.
    if (column.characterCount == 0)
        return 0;
    if (m_lastLineValues.size() <= column.index)
        m_lastLineValues.resize(column.index + 1);
    // The reference outlasts the call below, which may extend m_columnStarts but not this vector.
    std::optional<std::uint64_t>& lastLine = m_lastLineValues[column.index];
    if (!lastLine)
        lastLine = LastLineValueCount(column);
    // With 3 values to a line, 10 full rows and 2 values in the last line, the answer is 32.
    return column.sampleWidth * RowCount() + *lastLine;
}

std::uint64_t CFixedWidthBlockReaderImpl::GetValues(Column& column, std::uint64_t start, std::uint64_t count,
                                                    void* values) {
    const std::uint64_t total = GetValueCount(column);
    if (start >= total)
        return 0;
    // Compares with what is left instead of adding `count` to `start`, which could overflow for a
    // huge count.
    const std::uint64_t end = start + std::min(count, total - start);
    for (std::uint64_t next = start; next < end;) {
        std::byte* const out = static_cast<std::byte*>(values) + (next - start) * column.valueSize;
        const std::uint64_t line = next / column.sampleWidth;
        const std::uint64_t sample = next % column.sampleWidth;
        // The last line with data lies behind the RowCount() rows, so this gives 0 there and its
        // values are read as samples, even if it has them all.
        const std::uint64_t wholeLines = std::min((end - next) / column.sampleWidth, RowCount() - line);
        if (sample == 0 && wholeLines > 0) {
            ReadLines(column, line, wholeLines, out);
            next += wholeLines * column.sampleWidth;
        } else {
            Samples part = SamplesOf(column, sample, std::min(column.sampleWidth - sample, end - next), out);
            ReadSamples(line, 1, {&part, 1});
            next += part.count;
        }
    }
    return end - start;
}

void CFixedWidthBlockReaderImpl::InvalidateColumnsFrom(std::size_t index) noexcept {
    m_columnStarts.resize(std::min(m_columnStarts.size(), index));
    m_lastLineValues.resize(std::min(m_lastLineValues.size(), index));
    ForgetNumbers();
}

void CFixedWidthBlockReaderImpl::ForgetNumbers() noexcept {
    m_sharedNumbers.Clear();
    ++m_numbersForgotten;
}

// Only numbers are shared: texts own memory, and nothing tells when the pattern of times has changed.
std::size_t CFixedWidthBlockReaderImpl::RowBytes(std::size_t index) const {
    const Column& column = *m_channels[index].column;
    return column.isNumeric && column.characterCount != 0 ? column.sampleWidth * column.valueSize : 0;
}

// The targets must come in ascending order of column, as ReadSamples takes its range of characters
// from the first and the last.
void CFixedWidthBlockReaderImpl::Fill(std::uint64_t firstRow, std::size_t rowCount,
                                      std::span<const ColumnCache::Target> targets) {
    std::vector<Samples> wanted;
    wanted.reserve(targets.size());
    for (const auto& [index, rows] : targets) {
        Column& column = *m_channels[index].column;
        wanted.push_back(SamplesOf(column, 0, column.sampleWidth, rows));
    }
    ReadSamples(firstRow, rowCount, wanted);
}

// The fields that the last line that holds data reaches, but for one that it reaches in part with no data: a
// blank behind the last field, or the CR of a line end read as LF alone, is no value.
std::uint64_t CFixedWidthBlockReaderImpl::LastLineValueCount(const Column& column) {
    const std::uint64_t dataLines = m_lines->DataLineCount();
    const std::uint64_t start = GetColumnStart(column.index);
    const std::uint64_t length = m_lines->LastDataLineLength();
    if (dataLines == 0 || length <= start)
        return 0;
    // With a start of 10, 4 values of 5 characters and a length of 22, two values are whole and 2
    // characters remain. They make a third value if they hold data.
    const std::uint64_t whole = (length - start) / column.characterCount;
    if (whole >= column.sampleWidth)
        return column.sampleWidth;
    const std::uint64_t part = (length - start) % column.characterCount;
    return whole + (part != 0 && HoldsData(dataLines - 1, length - part, part) ? 1 : 0);
}

bool CFixedWidthBlockReaderImpl::HoldsData(std::uint64_t line, std::uint64_t firstCharacter,
                                           std::uint64_t characters) {
    // The probe is only as wide as the remainder, so its text ends with the line and is not
    // emptied for running past it. The cast loses nothing, as the remainder is less than a 32-bit
    // width.
    DataProbe probe(m_cutter, static_cast<std::uint32_t>(characters));
    bool holds = false;
    Samples part{&probe, firstCharacter, 1, reinterpret_cast<std::byte*>(&holds)};
    ReadSamples(line, 1, {&part, 1});
    return holds;
}

CStartLinePositionCache& CFixedWidthBlockReaderImpl::EnsureLineCache() {
    if (!m_lines) {
        m_lines.emplace(m_file.Get(), m_fileSize, m_rules, m_limits.windowSize, m_limits.lineCacheBudget);
        // Lines of a fixed width have no line feed to cut off, so the cutter gets an empty
        // sequence.
        m_cutter.SetLineFeeds(m_rules.width > 0 ? std::wstring_view() : m_rules.lineFeeds);
        // A limit that was set gives way to the number of lines found, while kAllLines stays.
        if (m_rules.maximumLines != kAllLines)
            m_rules.maximumLines = m_lines->LineCount();
    }
    return *m_lines;
}

// The column starts survive, since they depend on the channels alone.
void CFixedWidthBlockReaderImpl::DiscardLineCache() noexcept {
    m_lines.reset();
    m_lastLineValues.clear();
    ForgetNumbers();
}

std::uint64_t CFixedWidthBlockReaderImpl::GetColumnStart(std::size_t index) {
    if (m_columnStarts.empty())
        m_columnStarts.push_back(0);
    // Extends the list from its last known start. A channel of 3 values of 5 characters and one of
    // 2 values of 4 give the starts 0, 15 and 23.
    while (m_columnStarts.size() <= index) {
        const Column& previous = *m_channels[m_columnStarts.size() - 1].column;
        m_columnStarts.push_back(ColumnBehind(m_columnStarts.back(), previous, previous.sampleWidth));
    }
    return m_columnStarts[index];
}

CFixedWidthBlockReaderImpl::Samples CFixedWidthBlockReaderImpl::SamplesOf(Column& column, std::uint64_t first,
                                                                          std::uint64_t count,
                                                                          std::byte* values) {
    return {&column, ColumnBehind(GetColumnStart(column.index), column, first), count, values};
}

std::uint64_t CFixedWidthBlockReaderImpl::Samples::EndCharacter() const {
    return ColumnBehind(firstCharacter, *column, count);
}

// All the values that a channel has in the lines.
void CFixedWidthBlockReaderImpl::ReadLines(Column& column, std::uint64_t firstLine, std::uint64_t lineCount,
                                           std::byte* values) {
    if (!column.isNumeric) {
        Samples all = SamplesOf(column, 0, column.sampleWidth, values);
        ReadSamples(firstLine, lineCount, {&all, 1});
        return;
    }
    // The format object can change without a call to this block, so its revision is compared
    // before any shared number is used.
    const std::uint64_t revision = m_formats.numbers->GetRevision();
    if (std::exchange(m_symbolsRevision, revision) != revision)
        ForgetNumbers();
    m_sharedNumbers.Read(*this, column.index, firstLine, lineCount, values);
}

// One pass over the lines, for samples in ascending order of column.
void CFixedWidthBlockReaderImpl::ReadSamples(std::uint64_t firstLine, std::uint64_t lineCount,
                                             std::span<Samples> wanted) {
    const std::uint64_t firstColumn = wanted.front().firstCharacter;
    // Shows the cutter the characters behind the last value, by which it recognises a line feed
    // that cuts a value short.
    const std::uint64_t endColumn = wanted.back().EndCharacter() + m_cutter.LineFeeds().size();
    for (std::uint64_t done = 0; done < lineCount; done += kLinesInBatch) {
        // One start more than there are lines, because a line's end is told by the start of the
        // next.
        m_lineStarts.resize(std::min(lineCount - done, kLinesInBatch) + 1);
        m_lines->Lookup(firstLine + done, m_lineStarts);
        for (std::span<const std::uint64_t> starts = m_lineStarts; starts.size() > 1;) {
            // Load answers how many lines it took, which may be fewer than offered. The start
            // behind them becomes the first of the rest, and a single start left over means that
            // no line remains.
            starts = starts.subspan(m_texts.Load(starts, firstColumn, endColumn));
            m_texts.Visit([&](auto lines) { ConvertSamples(lines, firstColumn, wanted); });
        }
    }
}

// The texts of the lines start at `firstColumn`.
template <class Text>
void CFixedWidthBlockReaderImpl::ConvertSamples(std::span<const Text> lines, std::uint64_t firstColumn,
                                                std::span<Samples> wanted) {
    std::array<Text, kTextsInBatch> texts;
    for (Samples& samples : wanted) {
        // Cannot fall below zero, as `firstColumn` is that of the first samples and the others
        // follow in ascending order.
        const std::uint64_t first = samples.firstCharacter - firstColumn;
        const std::uint64_t perLine = samples.count;
        const std::uint32_t length = samples.column->characterCount;
        std::size_t count = 0;
        const auto convert = [&] {
            samples.column->Convert(std::span<const Text>(texts.data(), count), m_formats, samples.values);
            // Moves the target on and empties the batch, so the next texts, from this load or a
            // later one, are written right behind. The caller's Samples are changed by this.
            samples.values += std::exchange(count, 0) * samples.column->valueSize;
        };
        // Goes line by line and by sample within each, the order in which GetValues numbers the
        // values.
        for (const Text line : lines) {
            for (std::uint64_t sample = 0; sample < perLine; ++sample) {
                texts[count++] = m_cutter.Cut(line, first + sample * length, length);
                if (count == texts.size())
                    convert();
            }
        }
        // Converts what is left of a batch: of 300 texts, 256 went in the loop and 44 go here.
        convert();
    }
}

}  // namespace qo::util::file::fixedWidth
