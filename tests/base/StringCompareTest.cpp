#include "base/StringCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "base/StringBase.h"

namespace qo::pkl {
namespace {

using namespace std::literals;

TEST(StringCompare, APointerEndsBothTextsAtTheirFirstNul) {
    const StringBase text(L"a\0b"sv);
    EXPECT_EQ(text.Compare(L"a"), 0);
    EXPECT_TRUE(text.EqualsNoCase(L"A"));
    EXPECT_EQ(text.Compare(StringBase(L"a")), 2);
    EXPECT_TRUE(text.GreaterNoCase(StringBase(L"A")));
}

TEST(StringCompare, OrdinalOrderIsByUnsignedUnits) {
    EXPECT_EQ(StringBase(L"B").Compare(L"a"), -1);
    EXPECT_EQ(CompareStringOrdinal(L"\uFFFD", L"a"), 1);
    EXPECT_GT(NarrowString("\xE9").Compare(NarrowString("z")), 0);
    EXPECT_EQ(CompareStringNoCaseOrdinal(std::wstring_view(L"ab"), L"ABCD"), -2);
    // NUL-terminated texts end in the difference of the units where the shorter one ends.
    EXPECT_EQ(CompareStringNoCaseOrdinal(L"ab", L"ABCD"), -L'C');
    EXPECT_EQ(CompareStringNoCaseOrdinal(L"abc", L"AB"), L'c');
    EXPECT_EQ(CompareStringNoCaseOrdinal(L"aBc", L"AbC"), 0);
    EXPECT_EQ(CompareStringNoCaseOrdinal(nullptr, L""), 0);
    EXPECT_GT(CompareStringNoCaseOrdinal("B", "a"), 0);
}

TEST(StringCompare, TheLocaleIgnoresCaseButNotAccents) {
    EXPECT_TRUE(EqualsNoCase(L"\u00C4rger", L"\u00E4RGER"));
    EXPECT_FALSE(EqualsNoCase(L"\u00C4rger", L"Arger"));
    EXPECT_TRUE(NoCaseLess()(L"\u00E4", L"B"));
    EXPECT_TRUE(NoCaseLess()({}, L"a"));
    EXPECT_TRUE(NarrowString("\xC4").EqualsNoCase("\xE4"));
    // A null text is empty, and a NUL-terminated one ends at its NUL.
    EXPECT_EQ(CompareStringLocale(static_cast<const wchar_t*>(nullptr), L""), 0);
    EXPECT_EQ(CompareStringLocale(L"a", static_cast<const wchar_t*>(nullptr)), 1);
    EXPECT_EQ(CompareStringLocale(static_cast<const char*>(nullptr), "A"), -1);
    EXPECT_EQ(CompareStringLocale(L"ab\0c", L"AB"), 0);
    EXPECT_EQ(CompareStringLocale("B", "a"), 1);
    EXPECT_EQ(StringBase(L"abcd").CompareNoCase(1, 2, L"BC"), 0);
    EXPECT_EQ(StringBase(L"abcd").CompareNoCase(1, 2, L"BCD", 2), 0);
}

TEST(NoCaseKey, IsEqualExactlyForNamesThatCompareEqual) {
    // Among them ligatures, combining and ignorable marks, kana, a surrogate and a NUL.
    constexpr auto kUnits =
        L"aAeEsSiI1 _-'\u00DF\u00E4\u00C4\u00E6\u0308\u00AD\u0130\u00B5\u03BC\u00B2\uFF41\u3042\u30A2\u30FC\u4E2D\xD83D\x01\0"sv;
    std::mt19937 random(1);
    std::vector<std::wstring> names{std::wstring(3000, L'a'), std::wstring(3000, L'A'),
                                    std::wstring(2999, L'a') + L'b'};
    while (names.size() < 20000) {
        std::wstring& name = names.emplace_back(random() % 5, L' ');
        std::ranges::generate(name, [&] { return kUnits[random() % kUnits.size()]; });
    }

    // Either order makes neighbours of the names that it takes for equal.
    const auto expectNeighboursToAgree = [&] {
        for (std::size_t i = 1; i < names.size(); ++i) {
            ASSERT_EQ(NoCaseKey(names[i - 1]) == NoCaseKey(names[i]), EqualsNoCase(names[i - 1], names[i]))
                << testing::PrintToString(std::pair(names[i - 1], names[i]));
        }
    };
    std::ranges::stable_sort(names, NoCaseLess());
    expectNeighboursToAgree();
    std::ranges::stable_sort(names, {}, NoCaseKey);
    expectNeighboursToAgree();
}

}  // namespace
}  // namespace qo::pkl
