#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "util/file/INumericFormat.h"
#include "util/file/ITimeFormat.h"

namespace qo::util::file::fixedWidth {

class CFixedWidthBlockReaderImpl;

struct Formats {
    ComPtr<conv::INumericFormat> numbers;
    ComPtr<conv::ITimeFormat> times;
    // Those that the block cuts off its texts, which may stand around a word for no finite number too.
    std::wstring trimCharacters = {};
};

// Where a channel's texts lie: all that a column of another element type needs to read the same texts.
struct ColumnPlace {
    std::uint32_t characterCount = 0;
    std::uint32_t sampleWidth = 1;
    std::uint32_t index = 0;
    // Cleared by the block reader when it lets the channel go.
    CFixedWidthBlockReaderImpl* block = nullptr;
};

// A channel reader as its block reader sees it, whatever its element type.
class Column : public ColumnPlace {
public:
    // Converts the texts into consecutive elements. Narrow texts are in Encoding::Ansi.
    virtual void Convert(std::span<const std::string_view> texts, const Formats& formats, void* values) = 0;
    virtual void Convert(std::span<const std::wstring_view> texts, const Formats& formats, void* values) = 0;

    const std::size_t valueSize;
    const bool isNumeric;

protected:
    Column(std::size_t sizeOfValue, bool numeric, const ColumnPlace& place = {})
        : ColumnPlace(place), valueSize(sizeOfValue), isNumeric(numeric) {}
    ~Column() = default;
};

}  // namespace qo::util::file::fixedWidth
