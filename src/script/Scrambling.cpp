#include "script/Scrambling.h"

#include <cstddef>
#include <cwchar>

#include "base/StringCompare.h"

namespace qo::script {
namespace {

constexpr std::size_t kGroupLength = 4;
constexpr std::wstring_view kDigits = L"0123456789abcdef";
constexpr int kBase = 16;

// Masks one character after another; masking twice gives the character back.
class KeyStream {
public:
    explicit KeyStream(std::uint16_t start) : m_key(start) {}

    std::uint16_t Mask(std::uint16_t unit) {
        const auto masked = static_cast<std::uint16_t>(unit ^ m_key);
        m_key = static_cast<std::uint16_t>(m_key * 2 + m_step++);
        return masked;
    }

private:
    std::uint16_t m_key;
    std::uint16_t m_step = 0;
};

std::uint16_t ReadGroup(std::wstring_view group) {
    // An x ends the number; wcstol would take "0x" for a prefix.
    const std::wstring digits(group.substr(0, group.find_first_of(L"xX")));
    return static_cast<std::uint16_t>(std::wcstol(digits.c_str(), nullptr, kBase));
}

void AppendGroup(std::wstring& text, std::uint16_t value) {
    for (int weight = kBase * kBase * kBase; weight > 0; weight /= kBase)
        text += kDigits[value / weight % kBase];
}

}  // namespace

constinit const ScrambleKey kScriptScrambleKey{L"QARKORVILE", LIRO_SCRAMBLE_KEY};

std::wstring DecodeScrambledScript(const ScrambleKey& key, std::wstring_view text) {
    if (!pkl::EqualsNoCase(text.substr(0, key.marker.size()), key.marker))
        return std::wstring(text);
    std::wstring script;
    KeyStream keys(key.start);
    for (std::size_t at = key.marker.size(); at < text.size(); at += kGroupLength) {
        const wchar_t unit = keys.Mask(ReadGroup(text.substr(at, kGroupLength)));
        if (unit == L'\0')
            break;
        script += unit;
    }
    return script;
}

std::wstring EncodeScrambledScript(const ScrambleKey& key, std::wstring_view text) {
    std::wstring scrambled(key.marker);
    KeyStream keys(key.start);
    for (const wchar_t unit : text)
        AppendGroup(scrambled, keys.Mask(unit));
    return scrambled;
}

}  // namespace qo::script
