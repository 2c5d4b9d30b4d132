#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace qo::pkl {

// Unit by unit. The difference of the first units that differ, else of the lengths.
std::int32_t CompareStringOrdinal(std::wstring_view a, std::wstring_view b);
std::int32_t CompareStringOrdinal(std::string_view a, std::string_view b);

// The same for NUL-terminated texts, as -1, 0 or 1.
std::int32_t CompareStringOrdinal(const wchar_t* a, const wchar_t* b);

// Unit by unit, after the C runtime has folded the case.
std::int32_t CompareStringNoCaseOrdinal(std::wstring_view a, std::wstring_view b);
std::int32_t CompareStringNoCaseOrdinal(std::string_view a, std::string_view b);

// The same for NUL-terminated texts, up to the end of the shorter one; then the difference of the two units
// there, one of them the NUL. A null text is empty.
std::int32_t CompareStringNoCaseOrdinal(const wchar_t* a, const wchar_t* b);

// By the user's locale, ignoring case: -1, 0 or 1. This is how names compare. It is a slow system call, so
// index large sets of names by NoCaseKey.
std::int32_t CompareStringLocale(std::wstring_view a, std::wstring_view b);
std::int32_t CompareStringLocale(std::string_view a, std::string_view b);
// The same for NUL-terminated texts. A null text is empty.
std::int32_t CompareStringLocale(const wchar_t* a, const wchar_t* b);
std::int32_t CompareStringLocale(const char* a, const char* b);

// Turns an answer of CompareString into -1, 0 or 1. A failed call counts as equal.
std::int32_t ToCompareResult(int platformResult) noexcept;

// An ASCII capital as its small letter, any other character as it is. Words that this system spells itself,
// such as a time pattern's literals, the words for no number and encoding names, compare so: alike in every
// locale, and without a system call.
constexpr wchar_t FoldAscii(wchar_t character) noexcept {
    constexpr wchar_t kCaseDistance = L'a' - L'A';
    return character >= L'A' && character <= L'Z' ? static_cast<wchar_t>(character + kCaseDistance)
                                                  : character;
}

// Equal once both are folded so.
constexpr bool EqualsAsciiNoCase(std::wstring_view a, std::wstring_view b) noexcept {
    return std::ranges::equal(a, b, {}, FoldAscii, FoldAscii);
}

inline bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
    return CompareStringLocale(a, b) == 0;
}

// The key for a hash map of names: the system's sort key, which is equal for two texts when EqualsNoCase
// holds. (Wine lets the two disagree on a few pairs of marks from different scripts, such as U+1B6E and
// U+FC5E.)
std::string NoCaseKey(std::wstring_view text);

// The order of a map of names: names that differ only in case are one key.
struct NoCaseLess {
    using is_transparent = void;
    bool operator()(std::wstring_view a, std::wstring_view b) const { return CompareStringLocale(a, b) < 0; }
};

}  // namespace qo::pkl
