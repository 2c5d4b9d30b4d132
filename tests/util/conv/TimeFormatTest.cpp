/*
 * Checks time patterns in both directions, from text to TimeFields and back, for the current
 * format and the 1.3 compatibility one. Tables pair a pattern and a text with the fields expected,
 * and loops make a new format object for each row, so no row depends on another. A random test
 * holds Parse against ParseGenerally on one and the same object, with ParseGenerally as the
 * reference. Positional initialisers of TimeFields run year, month, day, hour, minute, second,
 * fraction.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "util/conv/TimeFormatImp.h"
#include "util/file/Encoding.h"

namespace qo::util::conv {

// GoogleTest finds this through argument-dependent lookup, so it has to stand in the namespace of
// TimeFields and outside the unnamed one, where that lookup doesn't search. Without it a failed
// comparison wouldn't show the fields in this form.
void PrintTo(const TimeFields& time, std::ostream* out) {
    *out << time.year << '-' << time.month << '-' << time.day << ' ' << time.hour << ':' << time.minute << ':'
         << time.second << '+' << time.fraction << (time.isTime ? "" : " (no time)");
}

namespace {

struct Case {
    const wchar_t* pattern;
    const wchar_t* text;
    TimeFields time;
};

const TimeFields kNoTime{.isTime = false};

TEST(TimeFormat, BothVersionsParse) {
    // "2003020" under YYYYMMDD gives 2003, then 02, and the single 0 left over leaves the day at
    // 0. Hours may pass 23, as 125 does, and a year may reach 32767 but not 32768. When
    // 59.9999999996 rounds up, the second becomes 60 and the minute stays. The literal with \x2030
    // is in two pieces because a hex escape would take the digits 01 behind it as its own.
    const Case cases[] = {
        {L"DD.MM.YYYY h:mm:ss", L"1.2.2003 4:05:06", {2003, 2, 1, 4, 5, 6}},
        {L"DD.MM.YYYY h:mm:ss", L"01.02.2003", {2003, 2, 1}},
        {L"DD.MM.YYYY", L"1/2/2003", {2003, 2, 1}},
        // Fields are read from the left, so a text that begins with a later one does not fit.
        {L"DD.MM.YYYY hh:mm", L"4:05", kNoTime},
        {L"YYYY-MM-DDThh:mm:ss.fffZ", L"2003-02-01T04:05:06.12345Z", {2003, 2, 1, 4, 5, 6, 0.12345}},
        {L"[h:mm]", L"[10:20]", {0, 0, 0, 10, 20}},
        {L"MM DD, YYYY", L"02 01, 2003", {2003, 2, 1}},
        {L"MM DD, YYYY hh", L"02 01, 2003 04", {2003, 2, 1, 4}},
        {L"DD - (YYYY", L"01 - (2003", {2003, 0, 1}},
        {L"ss.fff", L"05.5", {0, 0, 0, 0, 0, 5, 0.5}},
        {L"YYYYMMDD", L"20030201", {2003, 2, 1}},
        {L"YYYYMMDD", L"2003020", {2003, 2}},
        {L"MMDD hh", L"0201 4", {0, 2, 1, 4}},
        {L"MMDD hh", L"0201x 4", kNoTime},
        {L"MMDD",
         L"5\x2030"
         L"01",
         kNoTime},
        {L"ssfff", L"05123", {0, 0, 0, 0, 0, 5, 0.123}},
        {L"YYYY", L"59", {59}},
        // A field has as many digits as the calendar gives it, or as its token has letters.
        {L"YYYYY.MM", L"32767.12", {32767, 12}},
        {L"YYYY.MM", L"32767.12", kNoTime},
        {L"YYYY.MM", L"2024.0012", kNoTime},
        {L"Y.M.D h:m:s", L"2024.12.31 23:59:59", {2024, 12, 31, 23, 59, 59}},
        // A number outside its calendar took another's digits.
        {L"hh.mm.ss", L"21.4136", kNoTime},
        {L"YYYY.MM.DD", L"2025.13.05", kNoTime},
        {L"hh:mm:ss", L"125:30:00", {0, 0, 0, 125, 30}},
        {L"YYYY", L"32768", kNoTime},
        {L"YYYY", L"99999999999", kNoTime},
        {L"DD.MM.YYYY hh:mm:ss", L"01.01.2000 00:70000:00", kNoTime},
        {L"YYYY", L"", kNoTime},
        {L"YYYY", L"-", kNoTime},
        {L"", L"1.2.2003", kNoTime},
        {L"DD.MM.YYYY", L" \t1.2.2003 ", {2003, 2, 1}},
        // Only fields at the end may be left out: "30 17" could as well be minutes and seconds.
        {L"hh:mm:ss DD.MM", L"08:30 17.05", kNoTime},
        {L"DD/MM/YYYY hh:mm:ss.ffffff", L"17.04.1981 13:05:05.043226", {1981, 4, 17, 13, 5, 5, 0.043226}},
        {L"DD/MM/YYYY hh:mm:ss.ffffff", L"17.04-1981 13:05:05/043226", {1981, 4, 17, 13, 5, 5, 0.043226}},
        {L"DD:MM", L"17.04", kNoTime},
        // A fraction is taken to the nanosecond, and one that rounds up to a second adds one.
        {L"ss.f", L"1.0000000015", {.second = 1, .fraction = 0.000000002}},
        {L"ss.f", L"1.0000000014999", {.second = 1, .fraction = 0.000000001}},
        {L"YYYY-MM-DD hh:mm:ss.f", L"2024-05-17 10:00:00.99999999999999999999", {2024, 5, 17, 10, 0, 1}},
        {L"ss.f", L"59.9999999996", {.second = 60}},
        {L" hhmm", L" 0830", {0, 0, 0, 8, 30}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CreateTimeFormat(c.pattern)->Parse(c.text), c.time) << c.pattern << " on " << c.text;
        EXPECT_EQ(compatibility::CreateTimeFormat_1_3(c.pattern)->Parse(c.text), c.time)
            << c.pattern << " on " << c.text;
    }
}

// A YY year gains a century only in the newer format: 59 becomes 2059, 60 becomes 1960, 100
// becomes 2000, and 101 stays as it is. The marker turns 12 AM into hour 0, leaves 12 PM at 12 and
// makes 1 PM 13. With hh twice, as in "10+02", the newer format adds the two to 12, while the
// older one ends with the last, 2.
TEST(TimeFormat, OnlyTheNewerVersionKnowsCenturiesAndMarkers) {
    const struct {
        const wchar_t* pattern;
        const wchar_t* text;
        TimeFields newer, older;
    } cases[] = {
        {L"YY", L"59", {2059}, {59}},
        {L"YY", L"60", {1960}, {60}},
        {L"YY", L"100", {2000}, {100}},
        {L"YY", L"101", {101}, {101}},
        // The older format takes the letters of the marker for a literal, which these texts lack.
        {L"h:mm PP", L"12:30 AM", {0, 0, 0, 0, 30}, kNoTime},
        {L"h:mm PP", L"12:30 PM", {0, 0, 0, 12, 30}, kNoTime},
        {L"h:mm pP", L"01:30 pm", {0, 0, 0, 13, 30}, kNoTime},
        {L"h:mm PP", L"1:30 PP", kNoTime, {0, 0, 0, 1, 30}},
        {L"h:mm, PPPP", L"1:30, P.M.", {0, 0, 0, 13, 30}, kNoTime},
        {L"hh:mm PPPP", L"08:30 p.m.", {0, 0, 0, 20, 30}, kNoTime},
        // The older format's literal "pp" may be there or not, and a letter in either case.
        {L"h pp", L"8 P", {0, 0, 0, 20}, {0, 0, 0, 8}},
        {L"hPP", L"3PM", {0, 0, 0, 15}, kNoTime},
        {L"PPhh", L"PM03", {0, 0, 0, 15}, kNoTime},
        // The marker may lack its blank, be of either case, and come after fields left out.
        {L"hh:mm pp", L"08:30PM", {0, 0, 0, 20, 30}, kNoTime},
        {L"hh:mm pp", L"08:30 Pm", {0, 0, 0, 20, 30}, kNoTime},
        {L"h:mm:ss pp", L"7 pm", {0, 0, 0, 19}, kNoTime},
        {L"h:mm:ss pp", L"7 am", {0, 0, 0, 7}, kNoTime},
        {L"h:mm pp", L"7 pm", {0, 0, 0, 19}, kNoTime},
        {L"h:mm:ss pp DD.MM", L"7pm 1.2", {0, 2, 1, 19}, kNoTime},
        // A text that gives the hour gives its marker.
        {L"hh:mm pp", L"08:30", kNoTime, {0, 0, 0, 8, 30}},
        {L"hh:mm pp", L"08:30 xm", kNoTime, kNoTime},
        {L"hh:mm:ss pp", L"08:30 00 pm", kNoTime, kNoTime},
        {L"h PP DD.MM", L"3 PM 1.2", {0, 2, 1, 15}, kNoTime},
        {L"h PP YYYY", L"3 PM 2003", {2003, 0, 0, 15}, kNoTime},
        {L"h PP  DD.MM", L"3 PM  1.2", {0, 2, 1, 15}, kNoTime},
        {L"h PP DD.MM", L"3 PM--1/2", kNoTime, kNoTime},
        {L"h:mm PP  DD MM", L"3:04 PM  1 2", {0, 2, 1, 15, 4}, kNoTime},
        {L"h PP, YYYY", L"3 PM, 2003", {2003, 0, 0, 15}, kNoTime},
        {L"DD (MM", L"11 (12", {0, 12, 11}, {0, 12, 11}},
        // A blank may stand in place of a leading zero.
        {L"DD (MM", L"11 ( 12", {0, 12, 11}, {0, 12, 11}},
        {L"DD (MM", L"11 (x12", kNoTime, kNoTime},
        {L"hh+hh", L"10+02", {0, 0, 0, 12}, {0, 0, 0, 2}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CreateTimeFormat(c.pattern)->Parse(c.text), c.newer) << c.pattern << " on " << c.text;
        EXPECT_EQ(compatibility::CreateTimeFormat_1_3(c.pattern)->Parse(c.text), c.older)
            << c.pattern << " on " << c.text;
    }
}

TEST(TimeFormat, Formats) {
    // An hour above 12 and a half second let one value serve the 24-hour, marker and fraction
    // rows: h gives 13 without a marker and 1 with PM.
    const TimeFields afternoon{2003, 2, 1, 13, 5, 6, 0.5};
    // The run of f sets a least width: under fff 0.5 gives 500, and 0.1234 gives 1234. Without an
    // f in the pattern 0.99999999999 is dropped and the second stays 06; with one it rounds up to
    // 07. DDD without a month counts from the first of January, so 25 February 2019 is 31 + 25 =
    // 56, written 056.
    const Case cases[] = {
        {L"DD.MM.YYYY h:mm:ss.fff", L"01.02.2003 13:05:06.500", afternoon},
        {L"[h:mm]", L"13:05", afternoon},
        {L"h:mm PP", L"1:05 PM", afternoon},
        {L"hh Pp", L"01 Pm", afternoon},
        {L"h PPPP", L"1 P.M.", afternoon},
        {L"h pppp", L"12 a.m.", {}},
        {L"h P", L"12 P", {.hour = 12}},
        {L"YY", L"03", afternoon},
        {L"fff", L"1234", {.fraction = 0.1234}},
        {L"fff", L"123", {.fraction = 0.12304}},
        {L"ffffffffffff", L"333333333300", {.fraction = 1.0 / 3}},
        {L"", L"", afternoon},
        // A fraction that rounds up to a second carries as far as it goes.
        {L"hh:mm:ss.fff", L"13:05:07.000", {2003, 2, 1, 13, 5, 6, 0.99999999999}},
        {L"ss.ff", L"07.00", {.second = 6, .fraction = 0.99999999999}},
        {L"DD.MM.YYYY hh:mm:ss.f", L"01.03.2024 00:00:00.0", {2024, 2, 29, 23, 59, 59, 0.99999999999}},
        {L"YYYY-MM-DD hh:mm:ss.fff", L"2024-01-01 00:00:00.000", {2023, 12, 31, 23, 59, 59, 0.999999999996}},
        {L"DD hh:mm:ss.fff", L"03 00:00:00.000", {0, 0, 2, 23, 59, 59, 0.99999999999}},
        {L"hh:mm:ss.fff", L"13:05:06.9999", {2003, 2, 1, 13, 5, 6, 0.9999}},
        {L"hh:mm:ss", L"13:05:06", {2003, 2, 1, 13, 5, 6, 0.99999999999}},
        // A day of three letters without a month is the day of the year, as it reads.
        {L"YYYY DDD", L"2019 056", {2019, 2, 25}},
        {L"YYYY DDD", L"2020 366", {2020, 12, 31}},
        {L"YYYY DDD hh", L"2019 365 13", {2019, 12, 31, 13}},
        {L"DDD.MM.YYYY", L"025.02.2019", {2019, 2, 25}},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CreateTimeFormat(c.pattern)->Format(c.time).CStr(), c.text) << c.pattern;
    // The older format writes the year in full even for YY, copies PP as a literal and leaves the
    // hour at 13.
    EXPECT_STREQ(compatibility::CreateTimeFormat_1_3(L"YY h PP mm")->Format(afternoon).CStr(),
                 L"2003 13 PP 05");
}

// Patterns and texts of the planned shape, and many near it that must leave the plan.
TEST(TimeFormat, QuickParseGivesWhatTheGeneralOneGives) {
    // The seed is fixed, and remainders replace the library's distributions, whose results may
    // differ between implementations, so a failing text comes back on each run.
    std::mt19937 random(7);
    const auto pick = [&](std::wstring_view choices) { return choices[random() % choices.size()]; };
    const auto repeat = [&](wchar_t character, std::size_t most) {
        return std::wstring(1 + random() % most, character);
    };
    const std::wstring_view fields = L"YMDhmsfpP";
    const std::wstring_view separators = L".-: /T,hx0\x00e9";
    // These characters and those of the other sets lie below 0x100, which the cast to char further
    // down relies on.
    const std::wstring_view noise = L"0123456789.-: /\t\x00e9\x00a0+aP";
    const std::wstring_view blanks = L" \t\r\n";
    std::size_t read = 0;  // texts that give a field, as most do
    for (int round = 0; round < 3000; ++round) {
        std::wstring pattern;
        const std::size_t fieldCount = 1 + random() % 7;
        for (std::size_t i = 0; i < fieldCount; ++i) {
            if (i > 0)
                pattern += random() % 8 ? std::wstring(1, pick(separators)) : repeat(pick(separators), 2);
            pattern += repeat(pick(random() % 4 ? fields.substr(0, 7) : fields), 4);
        }
        for (const bool isOld : {false, true}) {
            const ComPtr<ITimeFormat> format =
                isOld ? compatibility::CreateTimeFormat_1_3(pattern) : CreateTimeFormat(pattern);
            // Holds only as long as both factories return a TimeFormatImp, since a static_cast
            // isn't checked at run time.
            auto& general = static_cast<TimeFormatImp&>(*format);
            for (int variant = 0; variant < 20; ++variant) {
                std::wstring text;
                if (random() % 3 == 0)
                    text += repeat(pick(blanks), 2);
                // Builds a template first: a run of field letters shrinks to one #, so "DD.MM"
                // becomes "#.#". None of the character sets contains a #, so it can't be mistaken
                // for text.
                for (const wchar_t character : pattern) {
                    if (fields.find(character) == fields.npos)
                        text += random() % 12 ? character : pick(noise);
                    else if (text.empty() || text.back() != L'#')
                        text += L'#';
                }
                std::wstring filled;
                for (const wchar_t character : text) {
                    if (character != L'#') {
                        filled += character;
                        continue;
                    }
                    // Mostly 0 to 4 digits, which includes an empty field; one time in ten up to
                    // 19, far more than the pattern's letters ask for.
                    const std::size_t digits = random() % 10 ? random() % 5 : random() % 20;
                    for (std::size_t i = 0; i < digits; ++i)
                        filled += static_cast<wchar_t>(L'0' + random() % 10);
                    if (random() % 25 == 0)
                        filled += pick(noise);
                }
                if (random() % 3 == 0)
                    filled += repeat(pick(blanks), 2);
                if (random() % 10 == 0)
                    filled.resize(random() % (filled.size() + 1));

                const TimeFields expected = general.ParseGenerally(filled);
                read += expected.isTime && expected != TimeFields{} ? 1 : 0;
                EXPECT_EQ(format->Parse(filled), expected) << pattern << " on " << filled;
                // The narrow overload must agree with the general routine on the decoded bytes,
                // not on the wide text, because the decoding decides what a byte such as 0xE9
                // becomes.
                std::string narrow;
                for (const wchar_t character : filled)
                    narrow += static_cast<char>(character);
                std::wstring decoded;
                file::DecodeAnsi(narrow, decoded);
                EXPECT_EQ(format->Parse(narrow), general.ParseGenerally(decoded))
                    << pattern << " on " << filled;
            }
        }
    }
    // Without this bound the test could pass on texts that both routines refuse. There are 3000 x
    // 2 x 20 = 120,000 wide texts in all.
    EXPECT_GT(read, 10'000u);
}

TEST(TimeFormat, TakesOtherLettersAndNewPatterns) {
    // The second argument gives the letters in the order year, month, day, hour, minute, second,
    // fraction, marker. T is thus the day, J the year and S the hour, and 4 with the marker p
    // gives 16.
    const auto format = CreateTimeFormatWithLetters(L"TT.MM.JJ S v", L"JMTSmsfv");
    EXPECT_EQ(format->Parse("01.02.03 4 p"), (TimeFields{2003, 2, 1, 16}));
    // From here the usual letters count again: h, which is not among those given above, reads 13
    // as the hour.
    format->SetPattern(L"hhmm");
    EXPECT_EQ(format->Parse(L"1305"), (TimeFields{0, 0, 0, 13, 5}));
    EXPECT_STREQ(format->Format({.hour = 13}).CStr(), L"1300");
    // To the older format v is a literal, so it is copied between hour 13 and year 7.
    EXPECT_STREQ(
        compatibility::CreateTimeFormatWithLetters_1_3(L"SvJ", L"JMTSmsfv")->Format({7, 0, 0, 13}).CStr(),
        L"13v7");
}

}  // namespace
}  // namespace qo::util::conv
