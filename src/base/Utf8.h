#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

// UTF-8 with one sequence for each 16-bit unit, so that any wide text comes back unchanged. A surrogate pair
// takes two sequences of three bytes; four-byte, overlong and cut sequences throw exception::InvalidSequence.
namespace qo::pkl {

// Decodes the first sequence, into `unit` unless `measureOnly`, and answers its length.
std::size_t Utf8CharToWide(wchar_t& unit, std::string_view bytes, bool measureOnly = false);

std::size_t Utf8CountUnits(std::string_view bytes);
std::wstring Utf8ToWideBuffer(std::string_view bytes);

// The encoded length of as many whole units as stay within `ceiling`.
std::uint64_t Utf8Length(std::wstring_view text,
                         std::uint64_t ceiling = std::numeric_limits<std::uint64_t>::max());
std::string WideToUtf8(std::wstring_view text);

}  // namespace qo::pkl
