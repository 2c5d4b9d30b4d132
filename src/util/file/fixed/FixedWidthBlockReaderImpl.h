#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/RefCounted.h"
#include "util/file/fixed/CellCutter.h"
#include "util/file/fixed/Column.h"
#include "util/file/fixed/IFixedWidthBlockReader.h"
#include "util/file/fixed/LineTexts.h"
#include "util/file/fixed/StartLinePositionCache.h"

namespace qo::util::file::fixedWidth {

// Lays the channels out in the line, and reads their texts. For the sharing of passes, the block is a table
// with a column for each channel and a row for each line but the last that holds data, the only one that may
// lack values: it reads as if another line followed it, but gives no value for the fields that it does not
// reach.
class CFixedWidthBlockReaderImpl final : public RefCounted<IFixedWidthBlockReader>, ColumnCache::Source {
public:
    CFixedWidthBlockReaderImpl(IFileIO* file, std::uint64_t position, Encoding encoding, Formats formats,
                               double pluginVersion, const ReaderLimits& limits);
    ~CFixedWidthBlockReaderImpl() override;

    ComPtr<Channel> Item(std::uint32_t index) const override;
    std::uint32_t Count() const override { return static_cast<std::uint32_t>(m_channels.size()); }
    std::vector<ComPtr<Channel>> NewEnum() const override;
    HRESULT Remove(std::uint32_t index) override;
    void RemoveAll() override;
    HRESULT Swap(std::uint32_t first, std::uint32_t second) override;

    void SetTrimCharacters(std::wstring_view characters) override;
    std::wstring_view GetTrimCharacters() const override { return m_cutter.TrimCharacters(); }
    void SetLineFeeds(std::wstring_view lineFeeds) override;
    std::wstring_view GetLineFeeds() const override { return m_rules.lineFeeds; }
    HRESULT put_Position(std::uint64_t position) override;
    std::uint64_t get_Position() const override { return m_rules.position; }
    Encoding GetCharacterFormat() const override { return m_rules.encoding; }
    ComPtr<conv::INumericFormat> GetNumericFormat() const override { return m_formats.numbers; }
    ComPtr<conv::ITimeFormat> GetTimeFormat() const override { return m_formats.times; }
    std::uint64_t get_BlockLength() const override { return m_rules.maximumLines; }
    HRESULT put_BlockLength(std::uint64_t lines) override;
    HRESULT get_BlockWidth(std::int32_t* bytes) const override;
    HRESULT put_BlockWidth(std::int32_t bytes) override;

    // For the channel readers.
    std::uint64_t GetValueCount(const Column& column);
    std::uint64_t GetValues(Column& column, std::uint64_t start, std::uint64_t count, void* values);
    void InvalidateColumnsFrom(std::size_t index) noexcept;
    // Changes whenever a channel's numbers may have changed: with a setting, the line cache, the channels or
    // the symbols. What a channel noted about the numbers that it read holds while this stays.
    std::uint64_t GetNumbersRevision() const { return m_numbersForgotten + m_formats.numbers->GetRevision(); }

private:
    struct Entry {
        ComPtr<Channel> reader;
        Column* column;
    };

    // The same values of one channel in each line of a pass, and where the next of them go.
    struct Samples {
        Column* column;
        std::uint64_t firstCharacter;
        std::uint64_t count;
        std::byte* values;

        std::uint64_t EndCharacter() const;
    };

    ComPtr<Channel> AddChannelOfType(DataCache::DataTypeDa type, std::uint32_t characterCount) override;

    std::size_t ColumnCount() const override { return m_channels.size(); }
    std::uint64_t RowCount() const override {
        return std::max<std::uint64_t>(m_lines->DataLineCount(), 1) - 1;
    }
    std::size_t RowBytes(std::size_t column) const override;
    void Fill(std::uint64_t firstRow, std::size_t rowCount,
              std::span<const ColumnCache::Target> targets) override;

    void ForgetNumbers() noexcept;
    std::uint64_t LastLineValueCount(const Column& column);
    bool HoldsData(std::uint64_t line, std::uint64_t firstCharacter, std::uint64_t characters);
    CStartLinePositionCache& EnsureLineCache();
    void DiscardLineCache() noexcept;
    std::uint64_t GetColumnStart(std::size_t index);
    Samples SamplesOf(Column& column, std::uint64_t first, std::uint64_t count, std::byte* values);
    void ReadLines(Column& column, std::uint64_t firstLine, std::uint64_t lineCount, std::byte* values);
    void ReadSamples(std::uint64_t firstLine, std::uint64_t lineCount, std::span<Samples> wanted);
    template <class Text>
    void ConvertSamples(std::span<const Text> lines, std::uint64_t firstColumn, std::span<Samples> wanted);

    ComPtr<IFileIO> m_file;
    std::uint64_t m_fileSize;
    ReaderLimits m_limits;
    Formats m_formats;
    bool m_offersBlockWidth;
    LineRules m_rules;
    CellCutter m_cutter;
    std::vector<Entry> m_channels;
    // The first character column of the first channels, as far as it was asked for and still holds.
    std::vector<std::uint64_t> m_columnStarts;
    // What the last line that holds data gives of the first channels, as far as it was asked for and still
    // holds.
    std::vector<std::optional<std::uint64_t>> m_lastLineValues;
    std::optional<CStartLinePositionCache> m_lines;
    std::vector<std::uint64_t> m_lineStarts;
    LineTexts m_texts;
    ColumnCache m_sharedNumbers;
    std::uint64_t m_symbolsRevision = 0;   // under which the shared numbers were converted
    std::uint64_t m_numbersForgotten = 0;  // how often ForgetNumbers ran
};

}  // namespace qo::util::file::fixedWidth
