#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "util/file/csv/ICsvBlock.h"

namespace qo::util::file {

// An array of any element type that a cell can be read into.
using CellValues = std::variant<std::span<std::int8_t>, std::span<std::uint8_t>, std::span<std::int16_t>,
                                std::span<std::int32_t>, std::span<std::int64_t>, std::span<float>,
                                std::span<double>, std::span<StringBase>, std::span<conv::TimeFields>>;

// The cells of a block of delimited lines, one channel to a column.
//
// The first call that needs them scans the block, which fixes the bytes of each cell and leaves the tokenizer
// at the block's end; a scan that fails is made anew by the next call. Later calls leave the tokenizer where
// it is, and convert under the character, number and time formats that it has then. A channel that does not
// exist throws InvalidArgument.
class ICsvChannels {
public:
    static constexpr std::uint64_t kAllRows = UINT64_MAX;

    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

    // Forgets the scan.
    virtual void Reset(std::uint64_t rowLimit) = 0;
    virtual std::uint64_t GetRowCount() = 0;
    virtual std::uint64_t GetStartPosition() const = 0;
    // Adds no reference.
    virtual ICsvBlock* GetCsvBlock() const = 0;

    // Fills `values` from `startRow` on, as far as there are rows, and answers how many it filled. A missing
    // cell gives 0, the empty text or fields of zeros.
    virtual std::size_t GetValues(std::uint64_t channel, std::uint64_t startRow, CellValues values) = 0;
    virtual std::vector<conv::TimeFields> GetTimeValues(std::uint64_t channel, std::uint64_t startRow,
                                                        std::uint64_t count) = 0;

    // As GetValues: `valid` for a cell with a value, else 0. An empty field is a value for a text only, and a
    // word for no finite number (conv::TakeNonFiniteWord) none for an integer.
    virtual std::size_t GetValueFlags(std::uint64_t channel, DataTypeCode type, std::uint64_t startRow,
                                      std::span<std::uint16_t> flags, std::uint16_t valid) = 0;

    // Reads from the first `samples` rows of each whole run of `blockRows` rows, after `skip` of those
    // values.
    virtual std::size_t GetValuesStrided(std::uint64_t channel, std::uint64_t blockRows,
                                         std::uint64_t samples, std::uint64_t skip,
                                         std::span<double> values) = 0;

protected:
    ~ICsvChannels() = default;
};

// The bytes of cell text that a block keeps in memory; the rest go to a scratch file. More would not be
// faster: the system caches that file, and fresh memory costs as much.
inline constexpr std::size_t kCellMemoryBudget = 16 * 1024 * 1024;

ComPtr<ICsvChannels> CreateCsvChannels(std::uint64_t startPosition, ICsvBlock* tokenizer,
                                       std::uint32_t channelCount, std::uint64_t rowLimit,
                                       std::size_t memoryBudget = kCellMemoryBudget);

inline ComPtr<ICsvChannels> CreateCsvChannelsDefault(std::uint64_t startPosition, ICsvBlock* tokenizer,
                                                     std::uint32_t channelCount) {
    return CreateCsvChannels(startPosition, tokenizer, channelCount, ICsvChannels::kAllRows);
}

}  // namespace qo::util::file
