#pragma once

#include <cstdint>
#include <string_view>

#include "base/DecimalText.h"

// The number at the start of a text in the notation of the C language, whatever the locale. White space
// before it and anything behind it are ignored, and a text without a number gives 0.
namespace qo::util::conv {

constexpr bool IsDigit(wchar_t character) noexcept {
    return character >= L'0' && character <= L'9';
}

inline double ParseDecimalText(std::wstring_view text) {
    return WideStringToDouble(text);
}

// These saturate. A negative unsigned number wraps.
std::int32_t ParseInt32(std::wstring_view text);
std::int64_t ParseInt64(std::wstring_view text);
std::uint64_t ParseUInt64(std::wstring_view text);

}  // namespace qo::util::conv
