#include "base/StringCompare.h"

#include <algorithm>
#include <cctype>
#include <cwctype>
#include <type_traits>

#include "base/Exceptions.h"
#include "base/SafeInteger.h"
#include "base/WinApi.h"

namespace qo::pkl {
namespace {

constexpr auto kUnfolded = [](auto unit) { return unit; };

template <class Char, class Fold>
std::int32_t CompareUnits(std::basic_string_view<Char> a, std::basic_string_view<Char> b, Fold fold) {
    using Unit = std::make_unsigned_t<Char>;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (const int difference = fold(static_cast<Unit>(a[i])) - fold(static_cast<Unit>(b[i])))
            return difference;
    }
    return NumericCast<std::int32_t>(std::ssize(a) - std::ssize(b));
}

template <class Char, class Compare>
std::int32_t CompareByLocale(std::basic_string_view<Char> a, std::basic_string_view<Char> b,
                             Compare compare) {
    if (a == b)
        return 0;
    // An empty view may hold a null pointer, which the system refuses.
    static constexpr Char kEmpty{};
    return ToCompareResult(compare(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.empty() ? &kEmpty : a.data(),
                                   NumericCast<int>(a.size()), b.empty() ? &kEmpty : b.data(),
                                   NumericCast<int>(b.size())));
}

}  // namespace

std::int32_t CompareStringOrdinal(std::wstring_view a, std::wstring_view b) {
    return CompareUnits(a, b, kUnfolded);
}

std::int32_t CompareStringOrdinal(std::string_view a, std::string_view b) {
    return CompareUnits(a, b, kUnfolded);
}

std::int32_t CompareStringOrdinal(const wchar_t* a, const wchar_t* b) {
    return std::clamp(std::wstring_view(a ? a : L"").compare(b ? b : L""), -1, 1);
}

std::int32_t CompareStringNoCaseOrdinal(std::wstring_view a, std::wstring_view b) {
    return CompareUnits(a, b, [](std::wint_t unit) { return std::towupper(unit); });
}

std::int32_t CompareStringNoCaseOrdinal(std::string_view a, std::string_view b) {
    return CompareUnits(a, b, [](int byte) { return std::tolower(byte); });
}

std::int32_t CompareStringNoCaseOrdinal(const wchar_t* a, const wchar_t* b) {
    a = a ? a : L"";
    b = b ? b : L"";
    for (; *a && *b; ++a, ++b) {
        if (const int difference = std::towupper(*a) - std::towupper(*b))
            return difference;
    }
    return static_cast<std::int32_t>(*a) - static_cast<std::int32_t>(*b);
}

std::int32_t CompareStringLocale(const wchar_t* a, const wchar_t* b) {
    return ToCompareResult(
        CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a ? a : L"", -1, b ? b : L"", -1));
}

std::int32_t CompareStringLocale(const char* a, const char* b) {
    return ToCompareResult(
        CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a ? a : "", -1, b ? b : "", -1));
}

std::int32_t CompareStringLocale(std::wstring_view a, std::wstring_view b) {
    return CompareByLocale(a, b, CompareStringW);
}

std::int32_t CompareStringLocale(std::string_view a, std::string_view b) {
    return CompareByLocale(a, b, CompareStringA);
}

std::int32_t ToCompareResult(int platformResult) noexcept {
    if (platformResult == CSTR_LESS_THAN)
        return -1;
    return platformResult == CSTR_GREATER_THAN ? 1 : 0;
}

std::string NoCaseKey(std::wstring_view text) {
    // The system takes the empty text only in its NUL-terminated form.
    const wchar_t* units = text.empty() ? L"" : text.data();
    const int count = text.empty() ? -1 : NumericCast<int>(text.size());
    const auto map = [&](void* key, int room) {
        return static_cast<std::size_t>(LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE,
                                                     units, count, static_cast<wchar_t*>(key), room));
    };

    alignas(wchar_t) char usualKey[512];
    if (const std::size_t size = map(usualKey, sizeof usualKey))
        return {usualKey, size};

    std::string key(map(nullptr, 0), 0);
    if (key.empty() || map(key.data(), NumericCast<int>(key.size())) == 0)
        throw osdep::WinError();
    return key;
}

}  // namespace qo::pkl
