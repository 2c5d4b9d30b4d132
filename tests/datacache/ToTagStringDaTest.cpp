#include "datacache/ToTagStringDa.h"

#include <gtest/gtest.h>

#include <utility>

#include "datacache/PasswordText.h"

namespace DataCache {
namespace {

TEST(ToTagStringDa, WalksTheElementsAndSkipsWhatLiesBetween) {
    ToTagStringDa reader(L"1 > 0 <a k=1> x<b></b> </a>,<b>\t </b>rest<c></C>", true, true);
    EXPECT_EQ(reader.GetTagName(), L"a");
    EXPECT_EQ(reader.GetAttributeText(), L"k=1");
    EXPECT_EQ(reader.GetText(), L"x<b></b>");
    EXPECT_TRUE(reader.HasElement(L"b"));
    EXPECT_FALSE(reader.HasElement(L"B") || reader.HasElement(L"c"));
    ASSERT_TRUE(reader.Parse());
    EXPECT_EQ(reader.GetTagName() + reader.GetText(), L"b");
    EXPECT_FALSE(reader.Parse());
    EXPECT_EQ(reader.GetRest(), L"rest<c></C>");

    EXPECT_EQ(ToTagStringDa(L"<a></a><b>\t </b>").GetElementText(L"b"), L"\t ");
    EXPECT_EQ(MakeTag(L"a", L"x", L"k='1'") + MakeTag(L"b", L""), L"<a k='1'>x</a><b></b>");
    for (const wchar_t* malformed : {L"", L"<", L"><", L"<a", L"<a>", L"<a>x</a"})
        EXPECT_EQ(ToTagStringDa(malformed, true).GetRest(), L"") << malformed;
}

TEST(ToTagStringDa, ReadsAttributesQuotedOrBare) {
    const std::pair<const wchar_t*, TagAttributes> cases[] = {
        {L"", {}},
        {L"c=1 s='5'", {{L"c", L"1"}, {L"s", L"5"}}},
        {L"a = \"x  y z\"\tb='p q'", {{L"a", L"x  y z"}, {L"b", L"p q"}}},
        {L"a=1\r\nb=2", {{L"a", L"1"}, {L"b", L"2"}}},
        {L"a=1 A=2 flag", {{L"a", L"2"}, {L"flag", L""}}},
    };
    for (const auto& [text, attributes] : cases)
        EXPECT_EQ(ParseAttributes(text), attributes) << text;
}

TEST(ToTagStringDa, DecodesAFileNameOnce) {
    const auto file =
        ToTagStringDa(L"<filename ReadOnly='yes'>a&amp;lt;b&lt;&gt;&amp;</filename>").GetFileName();
    EXPECT_EQ(file.path, L"a&lt;b<>&");
    EXPECT_TRUE(file.readOnly);
    EXPECT_FALSE(ToTagStringDa(L"<filename readonly=Yes>a</filename>").GetFileName().readOnly);
    EXPECT_EQ(ToTagStringDa(L"<other>a</other>").GetFileName().path, L"");
}

TEST(ToTagStringDa, UnscramblesAPasswordOnlyWhenMarkedAndWellFormed) {
    const std::wstring scrambled = ScrambleText(L"s\u00e9cret", 1);
    ASSERT_EQ(scrambled.size(), 40U);
    const struct {
        std::wstring text, attributes, password;
    } cases[] = {
        {scrambled, L"c=1", L"s\u00e9cret"},
        {ScrambleText(L"123456789012345678901234", 1), L"c='1'", L"12345678901234567890"},
        {scrambled, L"c=2", scrambled},
        {L"plain", L"", L"plain"},
        {L"", L"c=1", L""},
        {scrambled.substr(1), L"c=1", L""},
        {scrambled.substr(1) + L"G", L"c=1", L""},
    };
    for (const auto& row : cases)
        EXPECT_EQ(ToTagStringDa(MakeTag(L"pwd", row.text, row.attributes)).GetPassword(), row.password);

    std::int32_t number = -1;
    for (const auto& [text, expected] : {std::pair(L"", -1), {L"<pwd s=5></pwd>", 5}, {L"<pwd></pwd>", 0}}) {
        ToTagStringDa(text).GetPassword(&number);
        EXPECT_EQ(number, expected);
    }
}

}  // namespace
}  // namespace DataCache
