#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qo::pkl::osdep {

// The locale names that the conversions serve. Letter case counts; any other throws exception::InvalidLocale.
inline constexpr std::string_view kAnsiLocale;
inline constexpr std::string_view kAsciiLocale = "US-ASCII";
inline constexpr std::string_view kJapaneseLocale = "cp932";

std::uint32_t _GetCodePageID(std::string_view locale);  // NOLINT(bugprone-reserved-identifier)

// What the other side cannot express is replaced as the system sees fit. A failed call throws WinError.
std::wstring AnsiToWide(std::string_view bytes, std::string_view locale = kAnsiLocale);
std::string WideToAnsi(std::wstring_view text, std::string_view locale = kAnsiLocale);

// Converts the bytes before the first NUL, at most `maxCount` of them.
std::wstring AnsiToWide(const char* bytes, std::int32_t maxCount, std::string_view locale = kAnsiLocale);

// Each byte stands for the unit of the same value, and a unit above 255 becomes '?'. Only the ANSI and the
// ASCII locale are served.
std::wstring AnsiToWideLatin1(std::string_view bytes, std::string_view locale = kAnsiLocale);
std::string WideToAnsiLatin1(std::wstring_view text, std::string_view locale = kAnsiLocale);

}  // namespace qo::pkl::osdep
