#include "base/CodePage.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "base/Exceptions.h"
#include "base/SafeInteger.h"
#include "base/WinApi.h"

namespace qo::pkl::osdep {
namespace {

constexpr std::uint32_t kAsciiCodePage = 20127;
constexpr std::uint32_t kJapaneseCodePage = 932;

// Calls `convert(target, room)` once to measure and once to convert.
template <class Result, class Convert>
Result MeasureAndConvert(const char* source, std::uint32_t measureLine, std::uint32_t convertLine,
                         Convert convert) {
    const int length = convert(nullptr, 0);
    if (length == 0)
        Raise<WinError>(source, measureLine);
    Result result(static_cast<std::size_t>(length), 0);
    if (convert(result.data(), length) == 0)
        Raise<WinError>(source, convertLine);
    return result;
}

void RequireLatin1Locale(std::string_view locale, const char* source) {
    if (locale != kAnsiLocale && locale != kAsciiLocale)
        Raise<exception::InvalidLocale>(source, 57);
}

}  // namespace

std::uint32_t _GetCodePageID(std::string_view locale) {
    if (locale == kAnsiLocale)
        return CP_ACP;
    if (locale == kAsciiLocale)
        return kAsciiCodePage;
    if (locale == kJapaneseLocale)
        return kJapaneseCodePage;
    Raise<exception::InvalidLocale>("_GetCodePageID", 58);
}

std::wstring AnsiToWide(std::string_view bytes, std::string_view locale) {
    const UINT codePage = _GetCodePageID(locale);
    if (bytes.empty())
        return {};
    const int count = NumericCast<int>(bytes.size());
    return MeasureAndConvert<std::wstring>("AnsiToWide", 148, 158, [&](wchar_t* target, int room) {
        return MultiByteToWideChar(codePage, 0, bytes.data(), count, target, room);
    });
}

std::wstring AnsiToWide(const char* bytes, std::int32_t maxCount, std::string_view locale) {
    const std::size_t count = bytes && maxCount > 0 ? strnlen(bytes, static_cast<std::size_t>(maxCount)) : 0;
    return AnsiToWide(std::string_view(bytes, count), locale);
}

std::string WideToAnsi(std::wstring_view text, std::string_view locale) {
    const UINT codePage = _GetCodePageID(locale);
    if (text.empty())
        return {};
    const int count = NumericCast<int>(text.size());
    return MeasureAndConvert<std::string>("WideToAnsi", 166, 176, [&](char* target, int room) {
        return WideCharToMultiByte(codePage, 0, text.data(), count, target, room, nullptr, nullptr);
    });
}

std::wstring AnsiToWideLatin1(std::string_view bytes, std::string_view locale) {
    RequireLatin1Locale(locale, "AnsiToWide");
    std::wstring text(bytes.size(), 0);
    std::ranges::transform(bytes, text.begin(), [](unsigned char byte) { return wchar_t{byte}; });
    return text;
}

std::string WideToAnsiLatin1(std::wstring_view text, std::string_view locale) {
    RequireLatin1Locale(locale, "WideToAnsi");
    std::string bytes(text.size(), 0);
    std::ranges::transform(text, bytes.begin(),
                           [](wchar_t unit) { return unit <= UCHAR_MAX ? static_cast<char>(unit) : '?'; });
    return bytes;
}

}  // namespace qo::pkl::osdep
