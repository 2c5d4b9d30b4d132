#include "base/StringBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <type_traits>

#include "Stamp.h"
#include "base/StringTokenizer.h"

namespace qo::pkl {
namespace {

using namespace std::literals;
using exception::OutOfRange;
using exception::OutOfRange2;
constexpr auto npos = StringBase::npos;

TEST(StringBase, EvenTheEmptyStringOwnsATerminatedBlock) {
    for (const StringBase& empty :
         {StringBase(), StringBase(nullptr), StringBase(static_cast<char*>(nullptr))}) {
        // The host sees three pointers.
        const auto* pointers = reinterpret_cast<const wchar_t* const*>(&empty);
        ASSERT_NE(pointers[0], nullptr);
        EXPECT_EQ(*pointers[0], 0);
        EXPECT_EQ(pointers[1], pointers[0]);
        EXPECT_EQ(pointers[2], pointers[0]);
    }
}

TEST(StringBase, KeepsItsBlockWhileHalfOfItIsUsed) {
    for (const auto& [length, capacity] : {std::pair{0u, 0u}, {9u, 9u}, {10u, 20u}, {20u, 20u}, {21u, 21u}}) {
        const StringBase text(length, L'y');
        StringBase assigned(20, L'x');
        EXPECT_EQ((assigned = text).Capacity(), capacity);
        EXPECT_EQ(StringBase(20, L'x').Replace(0, npos, text).Capacity(), capacity);
        if (length <= 20) {
            EXPECT_EQ(StringBase(20, L'x').Erase(length).Capacity(), capacity);
        }
    }

    StringBase text(10, L'x');
    EXPECT_EQ(text.Append(L"y").Capacity(), 22u);
    EXPECT_EQ(text.Append(11, L'z').Capacity(), 22u);
}

TEST(StringBase, EditsFromItsOwnTextAgreeWithTheStandardString) {
    std::mt19937 random(1);
    StringBase text;
    std::wstring model;
    for (int step = 0; step < 5000; ++step) {
        const auto position = [&] { return static_cast<std::uint32_t>(random() % (model.size() + 1)); };
        const std::uint32_t pos = position(), count = position(), from = position(), length = position() + 1;
        const std::wstring piece = model.substr(from, length);
        const auto unit = static_cast<wchar_t>(step % 50);
        switch (random() % 6) {
        case 0:
            text.Append(text, from, length);
            model += piece;
            break;
        case 1:
            text.Replace(pos, count, text, from, length);
            model.replace(pos, count, piece);
            break;
        case 2:
            text.Erase(pos, count);
            model.erase(pos, count);
            break;
        case 3:
            text = text.View().substr(from, length);
            model = piece;
            break;
        default:
            text.Resize(pos + 9, unit);
            model.resize(pos + 9, unit);
        }
        ASSERT_EQ(text.View(), model) << step;
        ASSERT_EQ(*text.End(), 0);
    }
}

TEST(StringBase, AMovedFromStringCanBeUsedAgain) {
    static_assert(std::is_nothrow_move_constructible_v<StringBase> &&
                  std::is_nothrow_move_assignable_v<StringBase>);
    StringBase text = L"abc";
    EXPECT_EQ(StringBase(std::move(text)), L"abc");
    EXPECT_STREQ(text.CStr(), L"");
    EXPECT_EQ(StringBase(std::move(text.Append(L"d"))), L"d");
    EXPECT_EQ(StringBase(std::move(text.Replace(0, 0, L"e"))), L"e");
    EXPECT_EQ(StringBase(std::move(text.Erase(0))), L"");
    text = L"f";
    EXPECT_EQ(L"<" + text + text + L">", L"<ff>");
}

TEST(StringBase, RefusesBadPositionsAndSizesAndStaysAsItWas) {
    StringBase text = L"abc";
    wchar_t copy[] = L"....";
    EXPECT_RAISES(text.Substring(4, 0), OutOfRange2, "StringBase 627");
    EXPECT_RAISES(text.Append(text, 4, 0), OutOfRange2, "StringBase 627");
    EXPECT_RAISES(text.Copy(copy, 1, 4), OutOfRange2, "StringBase 1043");
    EXPECT_RAISES(text.Erase(4, 0), OutOfRange2, "StringBase 1215");
    EXPECT_RAISES(text.Replace(0, 1, L"x", 2, 0), OutOfRange2, "StringBase 1247");
    EXPECT_RAISES(text.Substring(2, npos - 1), OutOfRange, "SafeInteger 122");
    EXPECT_RAISES(text.Append(npos - 2, L'x'), OutOfRange, "SafeInteger 122");
    EXPECT_RAISES(text.Resize(0x7FFFFFFF), OutOfRange, "SafeInteger 191");

    EXPECT_EQ(text, L"abc");
    EXPECT_EQ(text.Substring(3, npos), L"");
    EXPECT_EQ(text.Copy(copy, 10, 1), 2u);
    EXPECT_STREQ(copy, L"bc..");
    EXPECT_STREQ(text.Erase(text.CStr(), text.CStr() + 2), L"c");
}

TEST(StringBase, SearchesAtTheEdges) {
    const StringBase text = L"abca";
    EXPECT_EQ(text.Find(L"", 0), 0u);
    EXPECT_EQ(text.Find(L"", 4), npos);
    EXPECT_EQ(text.Find(L'\0'), npos);
    EXPECT_EQ(text.ReverseFind(L""), 4u);
    EXPECT_EQ(text.ReverseFind(L'a', 2), 0u);
    EXPECT_EQ(text.FindFirstNotOf(L"", 2), 2u);
    EXPECT_EQ(text.FindFirstOf(L""), npos);
    EXPECT_EQ(text.FindLastNotOf(L"ac"), 1u);
    EXPECT_EQ(StringBase().FindLastOf(L"a"), npos);
}

TEST(StringBase, ConvertsThroughACodePage) {
    EXPECT_EQ(StringBase("\x80\xE9"), L"\u20AC\u00E9");
    EXPECT_EQ(NarrowString(StringBase(L"\u20AC\0\u4E2D"sv)), "\x80\0?"sv);
    EXPECT_EQ(NarrowString::Converted(L"a\u20AC", "US-ASCII"), "a?");
    EXPECT_EQ(StringBase::Converted("\x82\xA0", "cp932"), L"\u3042");
    EXPECT_RAISES(StringBase::Converted("", "CP932"), exception::InvalidLocale, "_GetCodePageID 58");
}

TEST(StringTokenizer, TakesEachTokenWithItsOwnSets) {
    StringTokenizer quoted(L" \"a b.txt\" two words");
    EXPECT_EQ(*quoted.NextToken(L"\t \"", L"\""), L"a b.txt");
    EXPECT_EQ(quoted.TokenStart(), 2u);
    EXPECT_EQ(quoted.Position(), 10u);
    static_assert(std::is_same_v<decltype(quoted.TokenStart()), std::uint64_t>);
    static_assert(std::is_same_v<decltype(quoted.Position()), std::uint64_t>);
    EXPECT_EQ(*quoted.NextToken(L" \t", L"\r\n"), L"two words");
    EXPECT_EQ(quoted.NextToken(L"", L""), nullptr);

    StringTokenizer list(L"a,,  ");
    EXPECT_EQ(*list.NextToken(L" ", L","), L"a");
    EXPECT_EQ(*list.NextToken(L" ", L","), L"");
    EXPECT_EQ(list.NextToken(L" ", L","), nullptr);
    EXPECT_EQ(*list.NextToken(L"", L","), L"  ");
}

}  // namespace
}  // namespace qo::pkl
