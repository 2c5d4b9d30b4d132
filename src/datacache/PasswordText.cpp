#include "datacache/PasswordText.h"

#include <cstddef>

#include "datacache/PasswordKey.h"

namespace DataCache {
namespace {

constexpr std::size_t kPasswordLength = 20;
constexpr std::string_view kKey = LIRO_PASSWORD_KEY;
static_assert(!kKey.empty());

constexpr std::wstring_view kHexDigits = L"0123456789ABCDEF";
constexpr wchar_t kLastLatin1 = 0xFF;

// Its own inverse.
std::size_t Mix(std::size_t byte, std::size_t position) noexcept {
    return byte ^ static_cast<unsigned char>(kKey[position % kKey.size()]);
}

std::size_t HexValue(wchar_t digit) noexcept {
    return kHexDigits.find(digit >= L'a' ? static_cast<wchar_t>(digit - L'a' + L'A') : digit);
}

}  // namespace

std::wstring ScrambleText(std::wstring_view text, std::int32_t method) {
    if (method != kScrambleMethod)
        return std::wstring(text);
    std::wstring digits;
    for (std::size_t i = 0; i < kPasswordLength; ++i) {
        const wchar_t character = i < text.size() ? text[i] : L'\0';
        const std::size_t byte = Mix(character <= kLastLatin1 ? character : L'?', i);
        digits += {kHexDigits[byte / 16], kHexDigits[byte % 16]};
    }
    return digits;
}

std::wstring UnscrambleText(std::wstring_view text, std::int32_t method) {
    if (method != kScrambleMethod)
        return std::wstring(text);
    if (text.size() < 2 * kPasswordLength ||
        text.find_first_not_of(L"0123456789ABCDEFabcdef") < 2 * kPasswordLength)
        return {};
    std::wstring password;
    for (std::size_t i = 0; i < kPasswordLength; ++i)
        password += static_cast<wchar_t>(Mix(HexValue(text[2 * i]) * 16 + HexValue(text[2 * i + 1]), i));
    return password.substr(0, password.find(L'\0'));
}

}  // namespace DataCache
