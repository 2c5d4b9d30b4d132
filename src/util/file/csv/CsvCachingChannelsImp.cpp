/*
 * Serves the cells of a delimited text by channel and row, converting them on each request under
 * the number, time and character formats the tokenizer has then. The first request scans the text
 * into a cell store and keeps a clone of the tokenizer with the settings of that scan; later
 * requests read from the store until Reset drops it. Readers go through Available first, which
 * checks the channel and starts the scan, so the store and the clone exist when cells are
 * converted. After a change of character format, cells come from a second store of file positions.
 */
#include <algorithm>
#include <memory>

#include "base/RefCounted.h"
#include "util/file/MakeOrThrow.h"
#include "util/file/csv/CellStore.h"
#include "util/file/csv/ICsvChannels.h"

namespace qo::util::file {
namespace {

// ICsvChannels over a CellStore that the tokenizer fills.
class CCsvCachingChannelsImpl final : public RefCounted<ICsvChannels> {
public:
    CCsvCachingChannelsImpl(std::uint64_t startPosition, ICsvBlock* tokenizer, std::uint32_t channelCount,
                            std::uint64_t rowLimit, std::size_t memoryBudget)
        : m_startPosition(startPosition),
          m_tokenizer(tokenizer),
          m_channelCount(channelCount),
          m_rowLimit(rowLimit),
          m_memoryBudget(memoryBudget) {}

    // The next request scans again from the same start position, with whatever settings the
    // tokenizer has by then. Both stores go together, because the places are counted against the
    // rows of the scan.
    void Reset(std::uint64_t rowLimit) override {
        m_cells.reset();
        m_places.reset();
        m_rowLimit = rowLimit;
    }

    std::uint64_t GetRowCount() override {
        if (!m_cells) {
            // Taken before the scan, so that later changes to delimiters or trim characters don't
            // alter how FindPlaces splits the same text.
            m_asScanned = m_tokenizer->Clone();
            auto cells = std::make_unique<CellStore>(m_channelCount, m_memoryBudget);
            m_tokenizer->ScanCells(m_startPosition, m_rowLimit, *cells);
            cells->Finish();
            // Set last: if the scan or Finish throws, m_cells stays null and the next request
            // starts a new scan.
            m_cells = std::move(cells);
        }
        return m_cells->RowCount();
    }

    std::uint64_t GetStartPosition() const override { return m_startPosition; }
    ICsvBlock* GetCsvBlock() const override { return m_tokenizer.Get(); }

    std::size_t GetValues(std::uint64_t channel, std::uint64_t startRow, CellValues values) override {
        return std::visit([&](auto typed) { return Read(channel, startRow, typed); }, values);
    }

    std::vector<conv::TimeFields> GetTimeValues(std::uint64_t channel, std::uint64_t startRow,
                                                std::uint64_t count) override {
        // Sized by the rows there are, not by the caller's count: with 10 rows, startRow 8 and
        // count 5 the result has 2 entries, and from row 10 on it is empty.
        std::vector<conv::TimeFields> times(Available(channel, startRow, count));
        Read(channel, startRow, std::span(times));
        return times;
    }

    std::size_t GetValueFlags(std::uint64_t channel, DataTypeCode type, std::uint64_t startRow,
                              std::span<std::uint16_t> flags, std::uint16_t valid) override {
        std::array<std::uint16_t, 256> flagOfTag;
        flagOfTag.fill(valid);
        flagOfTag[CellStore::kMissing] = 0;
        // Tag 0 is a value for String only; for every other type the cell is flagged like a
        // missing one.
        flagOfTag[0] = type == DataTypeCode::String ? valid : 0;

        const std::size_t count = Available(channel, startRow, flags.size());
        // ReadTags may give fewer tags than asked for, so the loop goes on from the row where the
        // last piece ended.
        for (std::size_t done = 0; done < count;) {
            for (const CellStore::Tag tag : m_cells->ReadTags(channel, startRow + done, count - done))
                flags[done++] = flagOfTag[tag];
        }
        if (IsInteger(type))
            ClearFlagsOfNonFiniteWords(channel, startRow, flags.first(count));
        return count;
    }

    // Reads the first `samples` rows of each block of blockRows rows, after leaving out the first
    // `skip` of those values. With 25 rows, blockRows 10, samples 3 and skip 2, the two whole
    // blocks offer 6 values, in rows 0, 1, 2, 10, 11 and 12; the result is rows 2, 10, 11 and 12,
    // and the 5 rows of the unfinished block are ignored.
    std::size_t GetValuesStrided(std::uint64_t channel, std::uint64_t blockRows, std::uint64_t samples,
                                 std::uint64_t skip, std::span<double> values) override {
        Require(blockRows > 0, L"0 is not a valid number for maxsamples!");
        if (samples == 0) {
            Require(skip == 0, L"If samples is 0 you cannot skip anything!");
            return 0;
        }
        const std::uint64_t available = samples * (Available(channel, 0, kAllRows) / blockRows);
        Require(skip <= available, L"Not enough values to be skipped!");

        const std::size_t count = std::min(values.size(), available - skip);
        std::size_t done = 0;
        while (done < count) {
            // One Read covers the rest of one run at most, as the next run starts blockRows
            // further on.
            const std::uint64_t run = (skip + done) / samples;
            const std::uint64_t sample = (skip + done) % samples;
            const std::size_t read = Read(channel, run * blockRows + sample,
                                          values.subspan(done, std::min(count - done, samples - sample)));
            // More samples than a run has rows reach past the last row.
            if (read == 0)
                break;
            done += read;
        }
        return done;
    }

private:
    static void Require(bool condition, const wchar_t* message) {
        if (!condition)
            throw Exception(tStatus::InvalidArgument, message);
    }

    static bool IsInteger(DataTypeCode type) {
        switch (type) {
        case DataTypeCode::Int8:
        case DataTypeCode::Int16:
        case DataTypeCode::Int32:
        case DataTypeCode::Int64:
        case DataTypeCode::UInt8:
        case DataTypeCode::UInt16:
        case DataTypeCode::UInt32:
        case DataTypeCode::UInt64:
            return true;
        default:
            return false;
        }
    }

    // A word for no finite number is no value as an integer (conv::TakeNonFiniteWord). Only cells that the
    // store can't rule out are looked at: in most files, none.
    void ClearFlagsOfNonFiniteWords(std::uint64_t channel, std::uint64_t startRow,
                                    std::span<std::uint16_t> flags) {
        CellStore& cells = CellsToConvert();
        const conv::INumericFormat& numbers = *m_tokenizer->GetNumericFormat();
        const Encoding encoding = m_tokenizer->GetCharacterFormat();
        const std::wstring_view trimCharacters = m_asScanned->GetTrimCharacters();
        for (std::size_t done = 0; done < flags.size();) {
            // Says how many rows from here on need no look; 0 means that this row has to be read.
            // The answer may reach past the requested rows, so it is capped.
            if (const std::size_t ruledOut = cells.RowsWithoutN(channel, startRow + done)) {
                done += std::min(ruledOut, flags.size() - done);
                continue;
            }
            const CellStore::Run run = cells.Read(channel, startRow + done, flags.size() - done);
            for (std::size_t i = 0; i < run.tags.size(); ++i, ++done) {
                const CellStore::Tag tag = run.tags[i];
                if (flags[done] == 0)
                    continue;
                std::int64_t number = 0;
                bool word = false;
                if (tag & CellStore::kOther) {
                    const std::wstring_view text = cells.TextOf(tag, run.bytes[i], *m_asScanned, encoding);
                    number = numbers.ToInt64(text);
                    word = conv::TakeNonFiniteWord(number, text, trimCharacters);
                } else {
                    numbers.ToInt64s(run.bytes.subspan(i, 1), &number);
                    word = conv::TakeNonFiniteWord(number, run.bytes[i], trimCharacters);
                }
                flags[done] = word ? std::uint16_t{0} : flags[done];
            }
        }
    }

    // How many of `count` rows from `startRow` on there are.
    std::size_t Available(std::uint64_t channel, std::uint64_t startRow, std::uint64_t count) {
        Require(channel < m_channelCount, L"invalid channelIndex!");
        const std::uint64_t rows = GetRowCount();
        // startRow is cut to the row count first, so the subtraction can't go below 0: with 10
        // rows and startRow 12 it is 10 - 10 = 0.
        return std::min(count, rows - std::min(rows, startRow));
    }

    // The scan's texts serve as long as the character format is the scan's. Under another, each cell's bytes
    // are decoded anew.
    CellStore& CellsToConvert() {
        // Needs a finished scan, so callers ask Available first. When the format returns to that
        // of the scan, m_cells serves again.
        if (m_tokenizer->GetCharacterFormat() == m_asScanned->GetCharacterFormat())
            return *m_cells;
        if (!m_places)
            m_places = FindPlaces();
        return *m_places;
    }

    // Walks the text a second time with the clone, which still has the delimiters of the scan. The
    // loop is bound to the row count of m_cells, so that a row number is valid in both stores
    // alike.
    std::unique_ptr<CellStore> FindPlaces() {
        auto places = std::make_unique<CellStore>(m_channelCount, m_memoryBudget);
        m_asScanned->SetPosition(m_startPosition);
        while (places->RowCount() < m_cells->RowCount()) {
            ValuePlace place;
            for (std::size_t column = 0; column < m_channelCount; ++column) {
                m_asScanned->NextValuePosition(place);
                if (place.position == ValuePlace::kNowhere)
                    places->AddMissing(column);
                else
                    places->AddPlace(column, place);
            }
            places->EndRow();
            m_asScanned->SkipLine();
        }
        places->Finish();
        return places;
    }

    template <class T>
    std::size_t Read(std::uint64_t channel, std::uint64_t startRow, std::span<T> values) {
        const std::size_t count = Available(channel, startRow, values.size());
        CellStore& cells = CellsToConvert();
        for (std::size_t done = 0; done < count;) {
            const CellStore::Run run = cells.Read(channel, startRow + done, count - done);
            Convert(cells, run, values.subspan(done, run.tags.size()));
            done += run.tags.size();
        }
        return count;
    }

    // A float's word for no finite number is its NaN or infinity (conv::TakeNonFiniteWord); an integer's
    // stays 0, and its flag tells.
    template <class T>
    void Convert(CellStore& cells, const CellStore::Run& run, std::span<T> values) {
        const Encoding encoding = m_tokenizer->GetCharacterFormat();
        const std::wstring_view trimCharacters = m_asScanned->GetTrimCharacters();
        const auto takeWord = [&](T& value, auto text) {
            if constexpr (std::is_floating_point_v<T>)
                conv::TakeNonFiniteWord(value, text, trimCharacters);
        };
        // Numbers go through as one batch, and those of the few other cells are put right afterwards.
        if constexpr (std::is_arithmetic_v<T>)
            m_tokenizer->GetNumericFormat()->ToNumbers(run.bytes, values.data());
        for (std::size_t i = 0; i < values.size(); ++i) {
            const CellStore::Tag tag = run.tags[i];
            if (std::is_arithmetic_v<T> && !(tag & CellStore::kOther)) {
                takeWord(values[i], run.bytes[i]);
            } else if (tag == CellStore::kMissing) {
                // A time or a text gets its empty value, without asking for a time format; the
                // flag from GetValueFlags tells it from data.
                values[i] = T();
            } else if (std::is_same_v<T, conv::TimeFields> && !(tag & CellStore::kOther)) {
                ConvertNarrow(run.bytes[i], values[i]);
            } else {
                const std::wstring_view text = cells.TextOf(tag, run.bytes[i], *m_asScanned, encoding);
                m_tokenizer->Convert(text, values[i]);
                takeWord(values[i], text);
            }
        }
    }

    // A time format reads a text in Encoding::Ansi without a copy, as a cell of the store holds it.
    template <class T>
    void ConvertNarrow(std::string_view text, T& value) {
        // Empty for any other T: Convert names this call in an ordinary if, so it has to compile
        // for every T.
        if constexpr (std::is_same_v<T, conv::TimeFields>)
            value = m_tokenizer->GetTimeFormat()->Parse(text);
    }

    std::uint64_t m_startPosition;
    // GetCsvBlock hands it out, so its settings can change between requests. Once a scan is there,
    // new formats take effect with the next read, new delimiters only after Reset.
    ComPtr<ICsvBlock> m_tokenizer;
    std::uint32_t m_channelCount;
    std::uint64_t m_rowLimit;
    std::size_t m_memoryBudget;
    std::unique_ptr<CellStore> m_cells;   // null until a scan has succeeded
    ComPtr<ICsvBlock> m_asScanned;        // keeps the settings of that scan
    std::unique_ptr<CellStore> m_places;  // the same cells as places; null until they are needed
};

}  // namespace

// Reads nothing yet; the scan, and any exception from it, comes with the first request for rows or
// values.
ComPtr<ICsvChannels> CreateCsvChannels(std::uint64_t startPosition, ICsvBlock* tokenizer,
                                       std::uint32_t channelCount, std::uint64_t rowLimit,
                                       std::size_t memoryBudget) {
    return MakeOrThrow<CCsvCachingChannelsImpl>(L"Unable to create ICsvChannels!", startPosition, tokenizer,
                                                channelCount, rowLimit, memoryBudget);
}

}  // namespace qo::util::file
