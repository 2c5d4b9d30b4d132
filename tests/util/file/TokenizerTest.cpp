/*
 * Checks how the CSV tokenizers split text into values and lines, convert values and carry on
 * after a failed read. Values and Lines drain a tokenizer into one string, so a whole parse is
 * compared at once. Values takes tokens up to the end of a line and then calls SkipLine until
 * there is no further line; each of these steps goes through Retried, which runs it a second time
 * if it throws.
 */
#include <gtest/gtest.h>

#include <functional>

#include "MemoryFile.h"
#include "util/file/csv/ICsvBlock.h"

namespace qo::util::file {
namespace {

using Settings = std::function<void(ICsvBlock&)>;

ComPtr<ICsvBlock> Tokenizer(IFileIO* file, Encoding encoding = Encoding::Ansi, std::size_t window = 64) {
    const auto tokenizer = CreateCsvBlockLiro(file, encoding, 0, L';', 1.7, window);
    tokenizer->SetStringSign(L'\'');
    tokenizer->SetIgnoreEmptyLines(false);
    return tokenizer;
}

ComPtr<ICsvBlock> Tokenizer(std::wstring_view text) {
    return Tokenizer(TextFile(text, Encoding::Ansi).Get());
}

// Tries an operation again after a failed read, as a script may.
auto Retried(auto operation, int& failures) {
    try {
        return operation();
    } catch (const Exception&) {
        ++failures;
        return operation();
    }
}

// Each value in brackets, ~ for no value, and | at the end of each line.
std::wstring Values(ICsvBlock& tokenizer, int& failures) {
    std::wstring all;
    // The tokenizer stands on its first line without a SkipLine, so even an empty text gives one
    // |.
    do {
        std::wstring_view text;
        for (ValueStatus status; (status = Retried([&] { return tokenizer.GetNextToken(text); }, failures)) !=
                                 ValueStatus::EndOfLine;)
            all += status == ValueStatus::Value ? L"[" + std::wstring(text) + L"]" : L"~";
        all += L"|";
    } while (Retried([&] { return tokenizer.SkipLine(); }, failures));
    return all;
}

std::wstring Values(ICsvBlock& tokenizer) {
    int failures = 0;
    const std::wstring all = Values(tokenizer, failures);
    // Retried would otherwise hide an exception that no test asked for.
    EXPECT_EQ(failures, 0);
    return all;
}

std::wstring Lines(ICsvBlock& tokenizer, std::uint32_t maximum = UINT32_MAX) {
    std::wstring all;
    for (StringBase line; tokenizer.GetRestOfLine(line, maximum) == ValueStatus::Value;)
        all += std::wstring(line) + L"|";
    return all;
}

TEST(Tokenizer, SplitsValuesWhereverTheWindowEnds) {
    const Settings plain = [](ICsvBlock&) {};
    const Settings crLf = [](ICsvBlock& t) { t.SetLineFeeds(L"\r\n"); };
    // No-value signs are compared after trimming, without regard to case and inside string signs
    // too: nan, NAN and ' NaN ' give ~, while NaN2 stays a value.
    const Settings padded = [](ICsvBlock& t) {
        t.SetTrimCharacters(L"\t ");
        t.SetNoValueSigns(L"NaN");
    };
    // The two characters form one sign here, which counts only at the start of a line: "/c" and "
    // //d" stay values.
    const Settings commented = [](ICsvBlock& t) { t.SetCommentSigns(L"//"); };
    const Settings sparse = [&](ICsvBlock& t) {
        commented(t);
        crLf(t);
        t.SetIgnoreEmptyLines(true);
    };
    // With the blank both trimmed and a delimiter, a run of blanks separates only once and leading
    // ones give no empty value.
    const Settings blanks = [](ICsvBlock& t) {
        t.SetDelimiters(L" ");
        t.SetTrimCharacters(L" ");
    };
    // A delimiter at the end of a line gives one more empty value, but an empty line gives none.
    // Text between a closing string sign and the delimiter is dropped, and an unclosed sign gives
    // no value and swallows the rest of the data. With the line feed aab, 1aaab2 must split into
    // 1a and 2: when the third a breaks the match, the search has to go on from the second a, or
    // the line feed is missed.
    const struct {
        Settings settings;
        std::wstring text, values;
    } cases[] = {
        {plain, L"", L"|"},
        {plain, L"1;;3\n;2;\n\n4;", L"[1]~[3]|~[2]~||[4]~|"},
        {plain, L"1\r\n2\n", L"[1\r]|[2]|"},
        {plain, L"'x;\ny'z;w;'';a'b'\n", L"[x;\ny][w][][a'b']|"},
        {plain, L"'a''b';c\n1;'open\n2", L"[a'b][c]|[1]~|"},
        {plain, L"'''';'';'''''';'x''\ny'z;'''a''';w\n1;'open''", L"['][][''][x'\ny]['a'][w]|[1]~|"},
        {crLf, L"a\rb\n;c\r\r\n\r\nd\r", L"[a\rb\n][c\r]||[d]|"},
        {padded, L" a b \t; ;nan;NAN  ;NaN2; ' NaN ' ;'NaN'\n  \n", L"[a b]~~~[NaN2]~~||"},
        {blanks, L"  1   2 3", L"[1][2][3]|"},
        {commented, L"//a\n//b\n/c;//\n\n //d\n//e", L"[/c][//]||[ //d]|"},
        {commented, L"1\n/", L"[1]|[/]|"},
        {sparse, L"\r\n//a\r\n\r\n//b\r\n1\r\n\r\n\r\n2\r\n\r\n", L"[1]|[2]|"},
        {[](ICsvBlock& t) { t.SetLineFeeds(L"aab"); }, L"1aaab2", L"[1a]|[2]|"},
        {[](ICsvBlock& t) { t.SetLineFeeds(L""); }, L"1\n2;3;", L"[1\n2][3]~|"},
        {[](ICsvBlock& t) { t.SetStringSign(0); }, {L"\0a;b\0", 5}, {L"[\0a][b\0]|", 9}},
        {[](ICsvBlock& t) { t.SetDelimiters(L"\x20AC,"); },
         L"\xE4\x20AC"
         L"2,3",
         L"[\xE4][2][3]|"},
    };
    for (const auto& c : cases) {
        for (const Encoding encoding : {Encoding::Ansi, Encoding::Utf16}) {
            // The small windows end inside line feeds, comment signs and doubled string signs;
            // 1000 holds each text whole.
            for (const std::size_t window : {1, 3, 4, 5, 7, 1000}) {
                const auto tokenizer = Tokenizer(TextFile(c.text, encoding).Get(), encoding, window);
                c.settings(*tokenizer);
                ASSERT_EQ(Values(*tokenizer), c.values) << c.text << ", window " << window;
            }
        }
    }
}

TEST(Tokenizer, TheGeneralOneTakesSetsAndAlwaysSkipsEmptyLines) {
    const auto general = CreateCsvBlock(
        TextFile(L"#a\r\n%b\n1,,3\r\n\r\n\n#c\n #d,\r4\n", Encoding::Ansi).Get(), Encoding::Ansi, 0, L',');
    // This tokenizer takes the characters as a set, so either one begins a comment.
    general->SetCommentSigns(L"%#");
    general->SetIgnoreEmptyLines(false);
    // A \r or a \n alone ends a line, and empty lines are passed over in spite of the setting
    // above.
    EXPECT_EQ(Values(*general), L"[1]~[3]|[ #d]~|[4]|");
    general->SetPosition(2);
    EXPECT_EQ(Lines(*general), L"1,,3| #d,|4|");
    // Position 2 is the line end after "#a". Read as values, the rest of that line counts as one
    // empty value, although GetRestOfLine passed over it.
    general->SetPosition(2);
    EXPECT_TRUE(Values(*general).starts_with(L"~|[1]"));
}

TEST(Tokenizer, ReadsLinesAndCharacters) {
    const auto tokenizer = Tokenizer(L"a;b\n\n#c\ndefg\n\n");
    tokenizer->SetCommentSign(L'#');
    EXPECT_EQ(Lines(*tokenizer), L"a;b||defg||");
    tokenizer->SetPosition(0);
    // Longer lines come in pieces of at most 2 characters; "fg" fills its piece exactly, and no
    // empty piece follows it.
    EXPECT_EQ(Lines(*tokenizer, 2), L"a;|b||de|fg||");

    tokenizer->SetPosition(0);
    EXPECT_EQ(tokenizer->SkipValues(5), 2u);
    EXPECT_EQ(tokenizer->GetPosition(), 4u);
    EXPECT_EQ(Lines(*tokenizer), L"|defg||");
    tokenizer->SetPosition(0);
    EXPECT_EQ(tokenizer->SkipLines(2), 2u);
    // Two lines end at 5, but the comment there is passed over as well, which leads to 8.
    EXPECT_EQ(tokenizer->GetPosition(), 8u);
    // Both "defg" and an empty line remain, but that allows just one step to a next line.
    EXPECT_EQ(tokenizer->SkipLines(9), 1u);

    // A line feed that the end of the data cuts short still ends a line, as a block's scan counts it.
    const auto cutShort = Tokenizer(L"a\r\n\r");
    cutShort->SetLineFeeds(L"\r\n");
    EXPECT_EQ(Lines(*cutShort), L"a||");

    const auto characters = Tokenizer({L"ab\0cd", 5});
    StringBase text;
    // All four characters are used up, though the text stops at the null in third place.
    EXPECT_EQ(characters->GetCharacters(text, 4), ValueStatus::Value);
    EXPECT_EQ(text.View(), L"ab");
    EXPECT_EQ(characters->GetPosition(), 4u);
    characters->SetPosition(UINT64_MAX);
    EXPECT_EQ(characters->GetCharacters(text = L"", 4), ValueStatus::NoValue);
}

TEST(Tokenizer, ConvertsValuesAndFindsThemAgain) {
    const std::wstring longText(70'000, L'x');
    const auto tokenizer = Tokenizer(L"70000;;;;1.2.03; '1,5' ;" + longText + L" ;" + longText);
    tokenizer->SetTrimCharacters(L" ");
    tokenizer->SetDecimalPoint(L',');

    std::int16_t number = 0;
    StringBase text = L"old";
    EXPECT_EQ(tokenizer->GetNextValue(number), ValueStatus::Value);
    EXPECT_EQ(tokenizer->GetNextValue(number), ValueStatus::NoValue);
    // 70000 does not fit into 16 bits and wraps to 70000 - 65536 = 4464; the empty value after it
    // leaves the number as it was.
    EXPECT_EQ(number, 4464);
    EXPECT_EQ(tokenizer->GetNextValue(text), ValueStatus::Value);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(tokenizer->SkipValueOfType(DataTypeCode::String), ValueStatus::Value);

    conv::TimeFields time;
    EXPECT_THROW(tokenizer->GetTimeFormat(), Exception);
    tokenizer->SetTimeFormat(L"YY");
    // Holding the first format keeps its address from being used again, so equal pointers below
    // prove that SetTimeFormat changed the same object.
    const ComPtr shared(tokenizer->GetTimeFormat());
    tokenizer->SetTimeFormat(L"DD.MM.YY");
    EXPECT_EQ(tokenizer->GetTimeFormat(), shared.Get());
    tokenizer->GetNextValue(time);
    EXPECT_EQ(time, (conv::TimeFields{2003, 2, 1}));

    ValuePlace quoted, trimmed;
    ASSERT_TRUE(tokenizer->NextValuePosition(quoted) && tokenizer->NextValuePosition(trimmed));
    // The place of a quoted value begins inside its string signs: the blank is at 16, the sign at
    // 17 and the 1 at 18.
    EXPECT_EQ(quoted.position, 18u);
    EXPECT_EQ(trimmed.length, longText.size());
    double real = 0;
    tokenizer->GetValueAt(quoted, real);
    EXPECT_EQ(real, 1.5);
    tokenizer->GetNextValue(text);
    // EXPECT_EQ would print both texts of 70,000 characters on a failure.
    EXPECT_TRUE(text.View() == longText);

    // With 1.3 in place of 1.7, a two-digit year stays as written: 03 is the year 3, not 2003.
    const auto old = CreateCsvBlockLiro(TextFile(L"03", Encoding::Ansi).Get(), Encoding::Ansi, 0, L';', 1.3);
    old->SetTimeFormat(L"YY");
    old->GetNextValue(time);
    EXPECT_EQ(time.year, 3);
}

TEST(Tokenizer, AFailedReadIsAnErrorAndLosesNothing) {
    const std::wstring longText(300, L'x');
    // Each round makes a later read fail, until a round needs fewer reads than that and ends the
    // loop.
    for (int failing = 1;; ++failing) {
        const auto file =
            TextFile(L"#note\r\n123456;'a;b'\r\n#note\r\n" + longText + L";7\r\n", Encoding::Ansi);
        // Set before the tokenizer is made, so a read during its creation would fail outside
        // Retried and end the test.
        file->failingRead = failing;
        const auto tokenizer = Tokenizer(file.Get(), Encoding::Ansi, 5);
        tokenizer->SetLineFeeds(L"\r\n");
        tokenizer->SetCommentSign(L'#');
        int failures = 0;
        ASSERT_EQ(Values(*tokenizer, failures), L"[123456][a;b]|[" + longText + L"][7]|") << failing;
        if (file->reads < failing)
            break;
        ASSERT_EQ(failures, 1) << failing;
    }
}

}  // namespace
}  // namespace qo::util::file
