#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/ScriptRun.h"

namespace liro::test {
namespace {

// A time as seconds since 0000-01-01 and nanoseconds, in a calendar whose year 0 has 365 days.
struct Instant {
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
};

constexpr std::int64_t kSecondsPerDay = 86400;

bool IsLeap(std::int64_t year) {
    return year != 0 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0);
}

int DaysIn(std::int64_t year, int month) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return kDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
}

// Days from 0000-01-01 to the first of the month; a month outside 1 to 12 counts as January.
std::int64_t DaysBefore(std::int64_t year, int month) {
    std::int64_t days = 0;
    for (std::int64_t y = 0; y < year; ++y)
        days += IsLeap(y) ? 366 : 365;
    for (int m = 1; m < month && month <= 12; ++m)
        days += DaysIn(year, m);
    return days;
}

// What a text says: its fields, those that it leaves out 0, and the fraction's digits.
struct Fields {
    std::int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::string fraction = {};
};

// As a block, fixed-width channel or GetNextStringValue gives it: without year and month, a span. `calendar`
// gives it as ParseString does, which takes day 1 for the first of January of year 0.
Instant InstantOf(Fields f, bool calendar) {
    // To the nearest nanosecond; a whole second carries.
    std::int64_t nanoseconds = 0;
    for (std::size_t i = 0; i < 9; ++i)
        nanoseconds = nanoseconds * 10 + (i < f.fraction.size() ? f.fraction[i] - '0' : 0);
    if (f.fraction.size() > 9 && f.fraction[9] >= '5')
        ++nanoseconds;
    const std::int64_t carried = nanoseconds / 1'000'000'000;
    const std::int64_t days =
        f.year == 0 && f.month == 0 && !calendar
            ? f.day
            : DaysBefore(f.year, static_cast<int>(f.month)) + (f.day == 0 ? 0 : f.day - 1);
    return {days * kSecondsPerDay + f.hour * 3600 + f.minute * 60 + f.second + carried,
            nanoseconds % 1'000'000'000};
}

std::optional<Instant> InstantOf(const standin::Value& value) {
    if (value.IsNone())
        return std::nullopt;
    const auto* time = std::get_if<standin::Time>(&value.Get());
    if (!time)
        return Instant{-1, -1};
    Fields f;
    long long nanoseconds = 0;
    std::sscanf(time->text.c_str(), "%lld-%lld-%lldT%lld:%lld:%lld.%lld", &f.year, &f.month, &f.day, &f.hour,
                &f.minute, &f.second, &nanoseconds);
    Instant instant = InstantOf(f, true);
    instant.nanoseconds = nanoseconds;
    return instant;
}

// The time value keeps 2^-64 s and the host shows it truncated, so a nanosecond may be lost on the way.
bool IsNear(const Instant& a, const Instant& b) {
    if (a.seconds - b.seconds < -1 || a.seconds - b.seconds > 1)
        return false;
    const std::int64_t difference = (a.seconds - b.seconds) * 1'000'000'000 + a.nanoseconds - b.nanoseconds;
    return difference >= -1 && difference <= 1;
}

std::string Show(const std::optional<Instant>& instant) {
    return instant ? std::to_string(instant->seconds) + "s+" + std::to_string(instant->nanoseconds) + "ns"
                   : "none";
}

// One pattern and the texts that are read under it, a line each.
struct Batch {
    std::string pattern;
    std::vector<std::string> texts;
};

// What each reader gave for a batch's texts.
struct Read {
    Values block, general, fixedWidth, parsed, next;
};

// Reads every batch through every reader in one run: a string block (which may take the quick path), a string
// block on the general path, a fixed-width block, ParseString of each line and GetNextStringValue. The
// general path is the pattern behind a literal "~", which no text begins with and which may therefore be left
// out.
std::vector<Read> ReadEverywhere(const std::vector<Batch>& batches) {
    const std::string procedures = R"(
        Sub ReadAll(path, pattern, width, count, k, group)
            Dim f, fixed, c, parsed, nexts, i
            Set f = OpenFile(path)
            f.Formatter.Delimiters = ";" : f.Formatter.TimeFormat = pattern
            group.Channels.AddDirectAccessChannel f.GetStringBlock.Channels.Add("b" & k, eTime)
            f.Position = 0
            Set fixed = f.GetFixedWidthBlock()
            Set c = fixed.Channels.Add("w" & k, eTime)
            c.Formatter.CharacterCount = width
            group.Channels.AddDirectAccessChannel c
            Set parsed = group.Channels.Add("p" & k, eTime)
            f.Position = 0
            For i = 1 To count
                parsed.Values(i) = f.Formatter.ParseString(f.GetNextLine, eTime)
            Next
            Set nexts = group.Channels.Add("n" & k, eTime)
            f.Position = 0
            For i = 1 To count
                nexts.Values(i) = f.GetNextStringValue(eTime)
                f.SkipLine
            Next
        End Sub
        Sub ReadGenerally(path, pattern, k, group)
            Dim f
            Set f = OpenFile(path)
            f.Formatter.Delimiters = ";" : f.Formatter.TimeFormat = "~" & pattern
            group.Channels.AddDirectAccessChannel f.GetStringBlock.Channels.Add("g" & k, eTime)
        End Sub)";
    const TempFolder folder;
    std::string body = "Set group = Root.ChannelGroups.Add(\"g\")\n";
    for (std::size_t k = 0; k < batches.size(); ++k) {
        std::string data;
        std::size_t width = 1;
        for (const std::string& text : batches[k].texts) {
            data += text + "\n";
            width = std::max(width, text.size());
        }
        // So that the last text stands in the fixed-width block as the others do, a line of blanks follows,
        // whose values are left out.
        data += std::string(width, ' ') + "\n";
        // A path opened again gives the file object that it gave before, with its settings.
        const std::string number = std::to_string(k);
        const auto write = [&](const char* suffix) {
            const std::wstring path = folder.Write(std::wstring(number.begin(), number.end()) + L".txt" +
                                                       std::wstring(suffix, suffix + std::strlen(suffix)),
                                                   data);
            return std::string(path.begin(), path.end());
        };
        body += "ReadAll \"" + write("") + "\", \"" + batches[k].pattern + "\", " + std::to_string(width) +
                ", " + std::to_string(batches[k].texts.size()) + ", " + number + ", group\n";
        body +=
            "ReadGenerally \"" + write(".2") + "\", \"" + batches[k].pattern + "\", " + number + ", group\n";
    }
    ScriptRun run(body, {.globals = procedures});
    const standin::Tree tree = run.Tree();
    std::vector<Read> reads;
    for (std::size_t k = 0; k < batches.size(); ++k) {
        const auto values = [&](const char* prefix) {
            const std::string name = prefix + std::to_string(k);
            Values found = tree.Find(std::wstring(name.begin(), name.end())).values;
            // An explicit channel ends at its last value.
            found.resize(batches[k].texts.size());
            return found;
        };
        reads.push_back({values("b"), values("g"), values("w"), values("p"), values("n")});
    }
    return reads;
}

// Checks each reader's value of text i against what `accepts` takes.
template <class Accepts>
void ExpectEveryReader(const Batch& batch, const Read& read, std::size_t i, Accepts accepts,
                       const std::string& about = {}) {
    const struct {
        const char* reader;
        const Values& values;
        bool calendar;
    } readers[] = {{"string block", read.block, false},
                   {"general path", read.general, false},
                   {"fixed width", read.fixedWidth, false},
                   {"ParseString", read.parsed, true},
                   {"GetNextStringValue", read.next, false}};
    for (const auto& each : readers) {
        // The readers read alike, but that ParseString makes no span.
        if (each.calendar)
            EXPECT_EQ(each.values[i].IsNone(), read.block[i].IsNone())
                << each.reader << " on " << batch.texts[i];
        else
            EXPECT_EQ(each.values[i], read.block[i]) << each.reader << " on " << batch.texts[i];
        const std::optional<Instant> got = InstantOf(each.values[i]);
        EXPECT_TRUE(accepts(got, each.calendar))
            << each.reader << " gives " << Show(got) << " for \"" << batch.texts[i] << "\" under \""
            << batch.pattern << "\"" << about;
    }
}

TEST(TimeText, FiledShapesReadAlikeInEveryReader) {
    struct Row {
        std::string pattern, text;
        std::optional<Fields> expected;
    };
    const Row rows[] = {
        {"h:mm:ss pp", "7 pm", Fields{.hour = 19}},
        {"h:mm:ss pp", "7 am", Fields{.hour = 7}},
        {"h:mm pp", "7 pm", Fields{.hour = 19}},
        {"hh:mm pp", "08:30PM", Fields{.hour = 20, .minute = 30}},
        {"DD/MM/YYYY hh:mm:ss.ffffff", "17.04.1981 13:05:05.043226", Fields{1981, 4, 17, 13, 5, 5, "043226"}},
        {"YYYY-MM-DD hh:mm:ss.fff", "2024-05-17 10:00:00.99999999999999999999",
         Fields{2024, 5, 17, 10, 0, 1}},
        {"YYYY-MM-DD hh:mm:ss.fff", "2023-12-31 23:59:59.99999999999999999999", Fields{2024, 1, 1}},
        {"DD.MM.YYYY hh:mm:ss", "01.01.2000 00:70000:00", std::nullopt},
        // A field outside its calendar is a lost or an added separator, or numbers joined.
        {"DD.MM.YYYY hh:mm:ss", "01.01.2000 00:7000:00", std::nullopt},
        {"hh.mm.ss", "21.4136", std::nullopt},
        {"hh.mm.ss", "21.4.136", std::nullopt},
        {"DD.MM.YYYY hh:mm:ss", "17.05.2024 08:3000", std::nullopt},
        {"hh:mm:ss.fff", "10:20:305", std::nullopt},
        {"YYYY.MM.DD", "2025.13.05", std::nullopt},
        {"DD.MM.YYYY hh:mm:ss", "\t2024-05-17 08:30:20", std::nullopt},
        {"YYYY.MM.DD", "2024.00.05", std::nullopt},
        {"YYYY.MM.DD", "2024.05.00", std::nullopt},
        {"YYYY.MM.DD", "2024.05.32", std::nullopt},
        {"DD.MM.YYYY hh:mm:ss", "17.05.2024 10:60:00", std::nullopt},
        {"DD.MM.YYYY hh:mm:ss", "17.05.2024 10:20:60", std::nullopt},
        {"DD.MM.YYYY hh:mm:ss", "17.05.2024 25:00:00", std::nullopt},
        {"DD.MM.YYYY hh:mm:ss", "17.05.2024 24:00:01", std::nullopt},
        {"h:mm PP", "13:30 PM", std::nullopt},
        // A span's first field counts on where the text gives every field; "2141:36" lost a ':'.
        {"hh:mm:ss", "125:30:00", Fields{.hour = 125, .minute = 30}},
        {"mm:ss", "75:30", Fields{.minute = 75, .second = 30}},
        {"D hh:mm", "40 10:20", Fields{.day = 40, .hour = 10, .minute = 20}},
        {"hh:mm:ss", "32767:59:59", Fields{.hour = 32767, .minute = 59, .second = 59}},
        {"hh:mm:ss", "32768:00:00", std::nullopt},
        {"hh:mm:ss", "2141:36", std::nullopt},
        {"hh:mm:ss", "10:75:00", std::nullopt},
        // More digits than a field has are numbers joined, or a digit in place of a separator, though they
        // lie in the calendar: "08:00:05" with a ':' lost, "24-05-07" with a '1' for a '-'.
        {"hh:mm:ss", "08:0005", std::nullopt},
        {"YYYY-MM-DD hh:mm:ss", "2024-05-17 10:0005", std::nullopt},
        {"hh:mm:ss", "08:30:005", std::nullopt},
        {"YY-MM-DD", "24105-07", std::nullopt},
        {"hh:mm:ss", "008:30:00", Fields{.hour = 8, .minute = 30}},
        {"M/D/YY h:m", "12/31/2024 11:04", Fields{2024, 12, 31, 11, 4}},
        // A day beyond its month carries, and fields left out count as the first.
        {"DD.MM.YYYY", "29.02.2023", Fields{2023, 3, 1}},
        {"DD.MM.YYYY", "31.04.2024", Fields{2024, 5, 1}},
        {"YYYY.MM.DD", "2024", Fields{2024}},
        {"DD.MM.YYYY hh:mm", "31.12.2024 24:00", Fields{2025, 1, 1}},
        {"DD.MM.YYYY hh:mm:ss", "31.12.2024 24:00:00", Fields{2025, 1, 1}},
        {"h:mm PP", "12:30 AM", Fields{.hour = 0, .minute = 30}},
        // Blanks where the pattern has one, and in place of a leading zero.
        {"DD.MM.YYYY hh:mm:ss", "17.05.2024  8:30:00", Fields{2024, 5, 17, 8, 30}},
        {"DD.MM.YYYY hh:mm:ss", "03.11.2021\t07:08:09", Fields{2021, 11, 3, 7, 8, 9}},
        {"M/D/YYYY h:mm:ss PP", "5/17/2024  3:04:05 PM", Fields{2024, 5, 17, 15, 4, 5}},
        {"M/D/YYYY h:mm:ss PP", "5/17/2024 3:04:05  PM", Fields{2024, 5, 17, 15, 4, 5}},
        {"M/D/YYYY h:mm:ss PP", "5/17/2024 \t3:04:05 \tPM", Fields{2024, 5, 17, 15, 4, 5}},
        {"DD.MM.YYYY", "17. 5.2024", Fields{2024, 5, 17}},
        {"DD.MM.YYYY hh:mm:ss", "17.05.2024 8: 3: 0", Fields{2024, 5, 17, 8, 3}},
        {"YYYYMMDD", "2024 5 7", Fields{2024, 5, 7}},
        {"hhmm", " 830", std::nullopt},
        {"hh:mm:ss.fff", "10:20:30. 5", std::nullopt},
        {"hh:mm:ss", "10:2 0:30", std::nullopt},
        // A literal without the field behind it, and literals around the fields.
        {"hh-mm-ss", "15-", std::nullopt},
        {"hh:mm", "12:", std::nullopt},
        {"[ hh:mm ]", "[10:20]", Fields{.hour = 10, .minute = 20}},
        {"[ hh:mm ]", "[ 10:20 ]", Fields{.hour = 10, .minute = 20}},
        {"[ hh:mm ]", "10:20 ]", Fields{.hour = 10, .minute = 20}},
        {"[ hh:mm ]", "10:20", Fields{.hour = 10, .minute = 20}},
        {"[ hh:mm ]", "[10:]", std::nullopt},
        {"YYYY-MM-DDThh:mm:ss.fffZ", "2024-05-17T10:00:00Z", Fields{2024, 5, 17, 10}},
        {"YYYY-MM-DDThh:mm:ss.fffZ", "2024-05-17T10:00Z", Fields{2024, 5, 17, 10}},
        {"YYYY-MM-DDThh:mm:ss.fffZ", "2024-05-17T10:00:00.Z", std::nullopt},
        // A number that touches the next one and is cut short is left out.
        {"YYYYMMDD", "2024052", Fields{2024, 5}},
        {"hhmmss", "12345", Fields{.hour = 12, .minute = 34}},
        {"hhmm", "130", Fields{.hour = 13}},
        // What the pattern lacks gives no value.
        {"YYYY-MM-DD hh:mm:ss", "2024-05-17 10:00:00Z", std::nullopt},
        {"hh:mm:ss", "10:00:00.5", std::nullopt},
        {"YYYY-MM-DD hh:mm:ss", "2024-05-17 10:00:00+02:00", std::nullopt},
        // 24:00 is the next midnight only with nothing behind it; a blank of the pattern needs a blank; a
        // month is no span's number.
        {"YYYY-MM-DD hh:mm", "2024-05-17 24:30", std::nullopt},
        {"DD.MM.YYYY, hh:mm", "17.05.2024,12:30", std::nullopt},
        {"DD.MM.YYYY, hh:mm", "17.05.2024, 12:30", Fields{2024, 5, 17, 12, 30}},
        {"MM-DD", "13-05", std::nullopt},
        {"DD.MM", "00.05", std::nullopt},
        // Under am/pm a text that gives the hour gives its marker: "11:30" lost its "pm".
        {"hh:mm pp", "11:30", std::nullopt},
        {"hh:mm pp", "15:30", std::nullopt},
        {"hh:mm pp", "23:59", std::nullopt},
        {"hh:mm pp", "11:30 pm", Fields{.hour = 23, .minute = 30}},
        {"hh:mm pp", "11:30 p.m", std::nullopt},
        {"DD.MM.YYYY hh:mm pp", "17.05.2024", Fields{2024, 5, 17}},
        // A day of three letters without a month is the day of the year.
        {"YYYY DDD", "2019 056", Fields{2019, 2, 25}},
        {"YYYY DDD", "2020 060", Fields{2020, 2, 29}},
        {"YYYY DDD", "2020 366", Fields{2020, 12, 31}},
        {"YYYY DDD", "2019 366", Fields{2020, 1, 1}},
        {"YYYY.DDD hh:mm", "2019.32 10:20", Fields{2019, 2, 1, 10, 20}},
        {"YYYY DDD", "2019 367", std::nullopt},
        {"YYYY DDD", "2019 000", std::nullopt},
        {"YYYY-MM-DDD", "2019-02-056", std::nullopt},
        // A date in year 0 is no span, though it has no month: year 0 has 365 days, years 4 and 400 are leap
        // years and year 100 is none. A day of two letters is a day of the month.
        {"YYYY DDD", "0000 001", Fields{0, 1, 1}},
        {"YYYY DDD", "0000 060", Fields{0, 3, 1}},
        {"YYYY DDD", "0000 365", Fields{0, 12, 31}},
        {"YYYY DDD", "0000 366", Fields{1, 1, 1}},
        {"YYYY DDD hh:mm", "0000 032 10:20", Fields{0, 2, 1, 10, 20}},
        {"YYYY DDD", "0004 060", Fields{4, 2, 29}},
        {"YYYY DDD", "0004 366", Fields{4, 12, 31}},
        {"YYYY DDD", "0100 060", Fields{100, 3, 1}},
        {"YYYY DDD", "0100 366", Fields{101, 1, 1}},
        {"YYYY DDD", "0400 060", Fields{400, 2, 29}},
        {"YYYY DD", "0000 15", Fields{0, 1, 15}},
        {"YYYY DD", "2019 45", std::nullopt},
        // A leap second is the start of the next minute; not "10:20:60", nor ":6.0" that lost its '.'.
        {"YYYY-MM-DD hh:mm:ss", "2016-12-31 23:59:60", Fields{2017, 1, 1}},
        {"YYYY-MM-DD hh:mm:ss.fff", "2016-12-31 23:59:60.5", Fields{2017, 1, 1, 0, 0, 0, "5"}},
        {"hh:mm:ss", "05:29:60", Fields{.hour = 5, .minute = 30}},
        {"hh:mm:ss", "23:59:60", Fields{.hour = 24}},
        {"YYYY-MM-DD hh:mm:ss.fff", "2016-12-31 23:59:60", std::nullopt},
        {"DD.MM.YYYY hh:mm:ss", "17.05.2024 10:59:61", std::nullopt},
        // An elapsed time may leave out its fraction, but a join can't move a fraction into the seconds.
        {"hh:mm:ss.fff", "125:30:00", Fields{.hour = 125, .minute = 30}},
        {"hh:mm:ss.fff", "125:30:00.5", Fields{.hour = 125, .minute = 30, .fraction = "5"}},
        {"hh:mm:ss.fff", "125:30", std::nullopt},
        {"hh-mm-ss.f", "2141-36.5", std::nullopt},
        {"ss.fff", "125", std::nullopt},
        {"mm:ss.fff", "125:30", Fields{.minute = 125, .second = 30}},
        // Numbers that touch, with the fraction left out: 125 hours, 30 minutes and 00 seconds.
        {"hh:mmssfff", "125:3000", Fields{.hour = 125, .minute = 30}},
        // Nor is a text that leaves out a field before the marker: it gives no hour.
        {"mm:hh pp ss.f", "75 pm 30.5", std::nullopt},
        // A letter of a literal in either case.
        {"YYYY-MM-DDThh:mm:ssZ", "2024-05-17t10:30:00z", Fields{2024, 5, 17, 10, 30}},
        {"YYYY-MM-DDThh:mm:ss.fffZ", "2024-05-17t10:30:00.25z", Fields{2024, 5, 17, 10, 30, 0, "25"}},
        {"hhHmm", "10h30", Fields{.hour = 10, .minute = 30}},
        // Only a letter has another case: '{' is no '['.
        {"[hh:mm]", "{10:20}", std::nullopt},
    };
    std::vector<Batch> batches;
    for (const Row& row : rows)
        batches.push_back({row.pattern, {row.text}});
    const std::vector<Read> reads = ReadEverywhere(batches);
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        ExpectEveryReader(batches[k], reads[k], 0, [&](const std::optional<Instant>& got, bool calendar) {
            if (!rows[k].expected)
                return !got;
            return got && IsNear(*got, InstantOf(*rows[k].expected, calendar));
        });
    }
}

// Without a pattern no text is a time, in any reader: not a date, not a word, not blanks, not an empty field.
TEST(TimeText, NoPatternReadsNoTime) {
    // The general path reads "~", a pattern without fields.
    const Batch batch{"", {"17.05.2024 08:30:00", "abc", "12", "   "}};
    const std::vector<Read> reads = ReadEverywhere({batch});
    for (std::size_t i = 0; i < batch.texts.size(); ++i)
        ExpectEveryReader(batch, reads[0], i, [](const std::optional<Instant>& got, bool) { return !got; });

    // A pattern never set is the empty one. The empty line is an empty field of the fixed-width block.
    ScriptRun run(R"(
        Set g = Root.ChannelGroups.Add("g")
        g.Channels.AddDirectAccessChannel File.GetStringBlock.Channels.Add("b", eTime)
        File.Position = 0
        Set w = File.GetFixedWidthBlock.Channels.Add("w", eTime)
        w.Formatter.CharacterCount = 10
        g.Channels.AddDirectAccessChannel w
        File.Position = 0
        Note IsNull(File.GetNextStringValue(eTime)) & IsNull(File.Formatter.ParseString("17.05.2024", eTime)))",
                  {.data = "17.05.2024\n\nabc       \n"});
    EXPECT_EQ(run.Notes(), Notes{"TrueTrue"});
    EXPECT_EQ(run.ValuesOf(L"w"), (Values{kNone, kNone, kNone}));
    for (const Value& value : run.ValuesOf(L"b"))
        EXPECT_EQ(value, kNone);
}

// A token of a drawn pattern: a field's letters, or a literal.
struct Piece {
    char letter = 0;  // 0 for a literal
    std::string text;
    bool fixedWidth = false;    // it touches another number
    bool betweenDates = false;  // a literal between two fields of the date
};

// The letter that a number of the piece is written under: 'y' for two digits of a year, 'd' for a day of the
// year.
char WrittenLetter(const Piece& piece) {
    return piece.text == "YY" ? 'y' : piece.text == "DDD" ? 'd' : piece.letter;
}

std::vector<const Piece*> NumbersOf(const std::vector<Piece>& pieces) {
    std::vector<const Piece*> numbers;
    for (const Piece& piece : pieces) {
        if (piece.letter && piece.letter != 'p')
            numbers.push_back(&piece);
    }
    return numbers;
}

// The literal between two pieces.
std::string Between(const Piece* first, const Piece* second) {
    std::string literal;
    for (const Piece* piece = first + 1; piece < second; ++piece)
        literal += piece->text;
    return literal;
}

// What the guide's rules ask of a pattern.
struct Facts {
    std::size_t fields = 0;  // numbers and the marker
    bool twelveHours = false;
    // An elapsed time may leave out the fraction at its end: where at least two numbers stand before it and
    // the fraction's separator can't stand for the one before the last of them, as '.' can for '-'.
    bool fractionMayLack = false;
};

Facts FactsOf(const std::vector<Piece>& pieces) {
    Facts facts;
    const std::vector<const Piece*> numbers = NumbersOf(pieces);
    facts.twelveHours = std::ranges::any_of(pieces, [](const Piece& p) { return p.letter == 'p'; });
    facts.fields = numbers.size() + (facts.twelveHours ? 1 : 0);
    const auto last =
        std::ranges::find_if(pieces.rbegin(), pieces.rend(), [](const Piece& p) { return p.letter; });
    const std::size_t n = numbers.size();
    if (n >= 3 && last->letter == 'f') {
        const std::string before = Between(numbers[n - 3], numbers[n - 2]);
        const std::string fraction = Between(numbers[n - 2], numbers[n - 1]);
        const auto isDateSeparator = [](const std::string& literal) {
            return literal.size() == 1 && std::string("./-").find(literal[0]) != std::string::npos;
        };
        facts.fractionMayLack = fraction.empty() || (fraction != before &&
                                                     !(isDateSeparator(fraction) && isDateSeparator(before)));
    }
    return facts;
}

class TimeTexts {
public:
    explicit TimeTexts(std::uint32_t seed) : m_random(seed) {}

    // A pattern of the kinds that loggers write: a date, a time with or without am/pm, or both.
    std::vector<Piece> DrawPattern() {
        const int kind = Below(4);
        std::vector<Piece> date, time;
        if (kind != 1)
            date = DrawDate();
        if (kind != 0)
            time = DrawTime();
        std::vector<Piece> pieces = kind == 3 ? time : date;
        const std::vector<Piece>& second = kind == 3 ? date : time;
        if (!date.empty() && !time.empty())
            pieces.push_back({0, Pick({" ", "T", ", ", "  "})});
        pieces.insert(pieces.end(), second.begin(), second.end());
        if (Below(6) == 0)
            pieces.push_back({0, "Z"});
        return pieces;
    }

    // A valid time written under the pattern with some of the freedoms that the guide gives. `written`
    // receives the numbers of the text in their order, each with its letter ('y' for two digits of a year)
    // and without the blanks before it, and `marker` its 'a' or 'p', if it has one.
    std::string Write(const std::vector<Piece>& pieces, std::vector<std::pair<char, std::string>>& written,
                      char& marker) {
        const bool twoDigits = std::ranges::any_of(pieces, [](const Piece& p) { return p.text == "YY"; });
        // Year 0, of 365 days, is a date too.
        const std::int64_t year = twoDigits ? 1960 + Below(100) : Below(16) == 0 ? 0 : 1 + Below(9999);
        const int month = 1 + Below(12);
        const int day = 1 + Below(DaysIn(year, month));
        const int dayOfYear = 1 + Below(IsLeap(year) ? 366 : 365);
        const int hour = Below(24);
        // Times on the minute and on the hour are common, and their zeros joined to the next number still lie
        // in the calendar.
        int minute = Below(4) == 0 ? 0 : Below(60);
        int second = Below(4) == 0 ? 0 : Below(60);
        const Facts facts = FactsOf(pieces);
        const bool twelveHours = facts.twelveHours;
        const bool unpadded = Below(3) == 0;
        // As right-aligned columns and "%2d" write them.
        const bool blankRuns = Below(4) == 0;
        const bool blankPadded = Below(4) == 0;

        // Which numbers are left out: those behind `kept`, or only those up to the marker, as they must be
        // where the text gives the hour, which needs its marker.
        std::size_t numbers = 0, hourAt = 0, markerAt = pieces.size(), beforeMarker = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (pieces[i].letter == 'h')
                hourAt = numbers;
            if (pieces[i].letter == 'p') {
                markerAt = i;
                beforeMarker = numbers;
            }
            if (pieces[i].letter && pieces[i].letter != 'p')
                ++numbers;
        }
        std::size_t kept = Below(3) == 0 ? 1 + Below(static_cast<int>(numbers)) : numbers;
        const bool upToMarker = markerAt < pieces.size() && kept > hourAt && kept < beforeMarker;

        // A leap second, where the text gives every field; an elapsed time's first number large, where it
        // gives every field but maybe the fraction at the end.
        const bool hasSecond = std::ranges::any_of(pieces, [](const Piece& p) { return p.letter == 's'; });
        if (kept == numbers && hasSecond && Below(10) == 0) {
            constexpr int kLeapMinutes[] = {59, 29, 44};
            minute = kLeapMinutes[Below(3)];
            second = 60;
        }
        const bool elapsed = !pieces.empty() && pieces[0].letter == 'h' && !pieces[0].fixedWidth &&
                             !twelveHours &&
                             std::ranges::none_of(pieces, [](const Piece& p) { return p.letter == 'D'; }) &&
                             (kept == numbers || (kept + 1 == numbers && facts.fractionMayLack));
        const int firstHour = elapsed && Below(4) == 0 ? 24 + Below(Below(2) ? 1000 : 32744) : hour;

        std::string text(Below(3) == 0 ? Pick({" ", "\t", "  "}) : "");
        std::string literal;
        std::size_t number = 0;
        written.clear();
        marker = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Piece& piece = pieces[i];
            if (!piece.letter) {
                literal +=
                    piece.betweenDates && Below(3) == 0 ? Pick({".", "/", "-"}) : EitherCase(piece.text);
                if (blankRuns)
                    literal = WithBlankRuns(literal);
                continue;
            }
            const bool isNumber = piece.letter != 'p';
            const bool leftOut = isNumber && number >= kept && !(upToMarker && i > markerAt);
            if (leftOut && !upToMarker)
                break;
            if (leftOut) {
                ++number;
                literal.clear();
                continue;
            }
            if (!isNumber) {
                // The marker may lack the literal before it, and has either case.
                if (Below(3) == 0)
                    literal.clear();
                marker = hour < 12 ? 'a' : 'p';
                std::string form(1, marker);
                form += piece.text.size() == 4 ? ".m." : piece.text.size() > 1 ? "m" : "";
                for (char& character : form)
                    character = Below(2) ? static_cast<char>(std::toupper(character)) : character;
                text += literal + form;
                literal.clear();
                continue;
            }
            std::string digits;
            switch (piece.letter) {
            case 'Y':
                digits = std::to_string(piece.text.size() == 2 ? year % 100 : year);
                break;
            case 'M':
                digits = std::to_string(month);
                break;
            case 'D':
                digits = std::to_string(piece.text.size() == 3 ? dayOfYear : day);
                break;
            case 'h':
                digits = std::to_string(twelveHours ? (hour % 12 == 0 ? 12 : hour % 12) : firstHour);
                break;
            case 'm':
                digits = std::to_string(minute);
                break;
            case 's':
                digits = std::to_string(second);
                break;
            case 'f':
                digits = Digits(piece.text.size());
                if (Below(6) == 0)
                    digits += Digits(1 + Below(12));
                else if (Below(12) == 0)
                    digits = std::string(10 + Below(11), '9');
                break;
            }
            if (piece.letter != 'f' && (piece.fixedWidth || !unpadded) && digits.size() < piece.text.size())
                digits.insert(0, piece.text.size() - digits.size(), '0');
            written.emplace_back(WrittenLetter(piece), digits);
            // Blanks for leading zeros, but for a fraction's. Behind a blank or at the start, a blank before
            // a number that touches another is part of that blank.
            const std::string before = text + literal;
            const bool mayPad = !piece.fixedWidth || (before.find_first_not_of(" \t") != std::string::npos &&
                                                      before.back() != ' ' && before.back() != '\t');
            if (blankPadded && piece.letter != 'f' && mayPad) {
                for (std::size_t z = 0; z + 1 < digits.size() && digits[z] == '0'; ++z)
                    digits[z] = ' ';
            }
            text += literal + digits;
            literal.clear();
            ++number;
        }
        // The literal behind the last field may follow, though fields were left out.
        const auto last =
            std::ranges::find_if(pieces.rbegin(), pieces.rend(), [](const Piece& p) { return p.letter; });
        if (Below(2))
            text += EitherCase(Between(&*last, pieces.data() + pieces.size()));
        return text + (Below(3) == 0 ? Pick({" ", "\t"}) : "");
    }

    // Replaces a character that is no digit by another or by a digit, inserts one, deletes one, joins two
    // numbers, splits one, loses the marker or cuts it, or cuts the text short.
    std::string Damage(std::string text) {
        const std::string noise = "x#!?,_+.:/- Z";
        const auto isDigit = [](char character) {
            return std::isdigit(static_cast<unsigned char>(character));
        };
        for (;;) {
            std::string damaged = text;
            const std::size_t at = Below(static_cast<int>(text.size()));
            const char some = noise[Below(static_cast<int>(noise.size()))];
            const std::size_t next = damaged.find_first_of("0123456789", at + 1);
            switch (Below(8)) {
            case 0:
            case 1:
                if (isDigit(damaged[at]))
                    continue;
                damaged[at] = Below(3) == 0 ? static_cast<char>('0' + Below(10)) : some;
                break;
            case 2:
                damaged.insert(damaged.begin() + static_cast<std::ptrdiff_t>(at), some);
                break;
            case 3:
                if (isDigit(damaged[at]))
                    continue;
                damaged.erase(at, 1);
                break;
            case 4:
                // Two numbers joined: what stands between them is lost.
                if (!isDigit(damaged[at]) || next == std::string::npos || next == at + 1)
                    continue;
                damaged.erase(at + 1, next - at - 1);
                break;
            case 5:
                // A number split.
                if (!isDigit(damaged[at]) || next != at + 1)
                    continue;
                damaged.insert(at + 1, 1, Pick({".", ":", "/", "-", " ", ","})[0]);
                break;
            case 6: {
                // The marker lost, with the blanks before it or not, or cut short.
                std::size_t from = damaged.find_first_of("AaPp");
                if (from == std::string::npos)
                    continue;
                const std::size_t end = std::min(damaged.find_first_not_of(".mM", from + 1), damaged.size());
                if (end - from > 1 && Below(2)) {
                    damaged.erase(from + 1 + Below(static_cast<int>(end - from - 1)), end);
                    break;
                }
                while (from > 0 && Below(2) && (damaged[from - 1] == ' ' || damaged[from - 1] == '\t'))
                    --from;
                damaged.erase(from, end - from);
                break;
            }
            default:
                damaged.resize(1 + at);
            }
            if (damaged.find_first_not_of(" \t") != std::string::npos && damaged != text)
                return damaged;
        }
    }

private:
    int Below(int bound) { return static_cast<int>(m_random() % static_cast<std::uint32_t>(bound)); }

    const char* Pick(std::initializer_list<const char*> choices) {
        return choices.begin()[Below(static_cast<int>(choices.size()))];
    }

    std::string EitherCase(std::string literal) {
        for (char& character : literal) {
            if (std::isalpha(static_cast<unsigned char>(character)) && Below(2))
                character = static_cast<char>(character ^ ('a' - 'A'));
        }
        return literal;
    }

    // Each blank becomes a run of blanks and tabs.
    std::string WithBlankRuns(const std::string& literal) {
        std::string varied;
        for (const char character : literal)
            varied += character == ' ' ? Pick({"  ", "\t", " \t", " "}) : std::string(1, character);
        return varied;
    }

    std::string Digits(std::size_t count) {
        std::string digits;
        for (std::size_t i = 0; i < count; ++i)
            digits += static_cast<char>('0' + Below(10));
        return digits;
    }

    std::vector<Piece> DrawDate() {
        const bool touching = Below(5) == 0;
        const std::string separator = touching ? "" : Pick({".", "/", "-", ". ", "--"});
        const std::string order = Pick({"DMY", "MDY", "YMD", "YD"});
        std::vector<Piece> pieces;
        for (const char letter : order) {
            if (!pieces.empty() && !separator.empty())
                pieces.push_back({0, separator, false, separator.size() == 1});
            const std::size_t width = letter == 'Y'   ? (Below(3) == 0 ? 2 : 4)
                                      : order == "YD" ? 3
                                      : touching      ? 2
                                                      : 1 + Below(2);
            pieces.push_back({letter, std::string(width, letter), touching});
        }
        return pieces;
    }

    std::vector<Piece> DrawTime() {
        const int count = 1 + Below(4);
        const bool touching = count > 1 && Below(5) == 0;
        const std::string separator = Pick({":", ":", "-", "_:"});
        std::vector<Piece> pieces;
        for (int i = 0; i < count; ++i) {
            const char letter = "hmsf"[i];
            if (i > 0 && (letter == 'f' || !touching))
                pieces.push_back({0, letter == 'f' ? Pick({".", ","}) : separator});
            const std::size_t width = letter == 'f' ? 1 + Below(9) : touching || Below(2) ? 2 : 1;
            pieces.push_back({letter, std::string(width, letter), touching && letter != 'f'});
        }
        if (Below(3) == 0) {
            if (Below(4))
                pieces.push_back({0, " "});
            pieces.push_back({'p', Pick({"p", "pp", "P", "PP", "PPPP", "pP"})});
        }
        return pieces;
    }

    std::mt19937 m_random;
};

Fields FieldsOf(const std::vector<std::pair<char, std::string>>& written, char marker) {
    Fields f;
    for (const auto& [letter, digits] : written) {
        const std::int64_t number = letter == 'f' ? 0 : std::stoll(digits);
        switch (letter) {
        case 'Y':
            f.year = number;
            break;
        case 'y':
            f.year = number > 100 ? number : number + (number < 60 ? 2000 : 1900);
            break;
        case 'M':
            f.month = number;
            break;
        case 'D':
        case 'd':
            f.day = number;
            break;
        case 'h':
            f.hour = number;
            break;
        case 'm':
            f.minute = number;
            break;
        case 's':
            f.second = number;
            break;
        case 'f':
            f.fraction = digits;
            break;
        }
    }
    // A date that leaves out its month is in January, and no span, in year 0 too.
    const bool date = std::ranges::any_of(written, [](const auto& number) {
        return number.first == 'Y' || number.first == 'y' || number.first == 'M';
    });
    if (date && f.month == 0)
        f.month = 1;
    if (marker == 'a' && f.hour == 12)
        f.hour = 0;
    else if (marker == 'p' && f.hour != 12)
        f.hour += 12;
    return f;
}

using Written = std::vector<std::pair<char, std::string>>;

// The numbers of a text in their order, each given to the pattern's next number; a number that touches the
// next one has its token's count of digits, and one cut short at the end is left out. None where the text has
// more numbers than the pattern, or a touching number cut short before its end.
std::optional<Written> Stated(const std::string& text, const std::vector<Piece>& pieces) {
    const std::vector<const Piece*> numbers = NumbersOf(pieces);
    Written stated;
    for (std::size_t at = text.find_first_of("0123456789"); at != std::string::npos;) {
        const std::size_t end = std::min(text.find_first_not_of("0123456789", at), text.size());
        while (at < end) {
            if (stated.size() == numbers.size())
                return std::nullopt;
            const Piece& piece = *numbers[stated.size()];
            std::size_t length = end - at;
            if (piece.fixedWidth && length < piece.text.size()) {
                if (end < text.size() && text.find_first_of("0123456789", end) != std::string::npos)
                    return std::nullopt;
                return stated;
            }
            if (piece.fixedWidth)
                length = piece.text.size();
            stated.emplace_back(WrittenLetter(piece), text.substr(at, length));
            at += length;
        }
        at = text.find_first_of("0123456789", end);
    }
    return stated;
}

// Whether the numbers lie in the calendar as the guide says, with the marker `marker` (0 for none).
bool InCalendar(const Written& stated, char marker, const Facts& facts) {
    const auto has = [&](char letter) {
        return std::ranges::any_of(stated, [&](const auto& number) { return number.first == letter; });
    };
    const bool date = has('Y') || has('y') || has('M');
    const std::size_t given = stated.size() + (marker ? 1 : 0);
    const bool everyField = given == facts.fields;
    const bool everyButFraction =
        everyField || (facts.fractionMayLack && given + 1 == facts.fields && stated.back().first != 'f');
    const auto value = [](const std::string& digits) {
        return digits.size() > 6 ? 999'999 : std::stoll(digits);
    };
    // Under am/pm a text that gives the hour gives its marker.
    if (facts.twelveHours && has('h') && !marker)
        return false;
    std::int64_t minute = 0;
    for (const auto& [letter, digits] : stated)
        minute = letter == 'm' ? value(digits) : minute;
    std::int64_t hour = 0, rest = 0;  // rest: minute, second and fraction's digits, summed
    for (std::size_t i = 0; i < stated.size(); ++i) {
        const auto& [letter, digits] = stated[i];
        if (letter == 'f') {
            // Taken to the nanosecond.
            rest += digits.substr(0, 9).find_first_not_of('0') != std::string::npos ||
                            (digits.size() > 9 && digits[9] >= '5')
                        ? 1
                        : 0;
            continue;
        }
        const std::int64_t n = value(digits);
        std::int64_t smallest = 0, largest = 32767;
        if (!(i == 0 && !date && everyButFraction)) {
            // No drawn token is wider than a field's digits: two, four for a year and three for a day of the
            // year.
            if (digits.size() > (letter == 'Y' || letter == 'y' ? 4U : letter == 'd' ? 3U : 2U))
                return false;
            switch (letter) {
            case 'M':
                smallest = 1, largest = 12;
                break;
            case 'D':
                smallest = date ? 1 : 0, largest = 31;
                break;
            case 'd':
                smallest = date ? 1 : 0, largest = has('M') ? 31 : 366;
                break;
            case 'h':
                largest = 24;
                break;
            case 'm':
                largest = 59;
                break;
            case 's':
                // A leap second ends the minute 59, or 29 or 44 in zones of half and three quarter hours.
                largest = everyField && (minute == 59 || minute == 29 || minute == 44) ? 60 : 59;
                break;
            }
        }
        if (n < smallest || n > largest)
            return false;
        if (letter == 'h')
            hour = n;
        if (letter == 'm' || letter == 's')
            rest += n;
    }
    // 24:00 is the next midnight, but for an elapsed time's first field.
    const bool elapsedHours = !stated.empty() && stated[0].first == 'h' && !date && everyButFraction;
    if (!elapsedHours && hour == 24 && rest != 0)
        return false;
    return !marker || hour <= 12;
}

// A text as it was written, before any damage.
struct Truth {
    Written written;
    char marker = 0;
    std::string text;
};

// Each drawn time, written with the freedoms of the guide, reads as that time in every reader. The same texts
// damaged give that time, one with fewer fields or none at all, but never one whose fields took another's
// digits: a damaged text that reads states its numbers in their calendar ranges, as a split number of a text
// that leaves out fields may ("21:41" under "hh:mm:ss" made "2:1:41").
TEST(TimeText, EveryReaderGivesTheTimeOfATextOrNone) {
    constexpr int kRuns = 3, kPatterns = 50, kTexts = 60, kDamagedEvery = 3;
    TimeTexts draw(2024);
    int damagedRead = 0, damagedNone = 0;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<Batch> batches;
        std::vector<std::vector<Truth>> truths;
        std::vector<std::vector<Piece>> pieces;
        for (int k = 0; k < kPatterns; ++k) {
            const std::vector<Piece>& drawn = pieces.emplace_back(draw.DrawPattern());
            Batch& batch = batches.emplace_back();
            for (const Piece& piece : drawn)
                batch.pattern += piece.text;
            auto& truth = truths.emplace_back();
            for (int t = 0; t < kTexts; ++t) {
                Truth& each = truth.emplace_back();
                each.text = draw.Write(drawn, each.written, each.marker);
                batch.texts.push_back(t % kDamagedEvery == 0 ? draw.Damage(each.text) : each.text);
            }
        }
        const std::vector<Read> reads = ReadEverywhere(batches);
        for (std::size_t k = 0; k < batches.size(); ++k) {
            for (std::size_t t = 0; t < batches[k].texts.size(); ++t) {
                const auto& [written, marker, original] = truths[k][t];
                if (t % kDamagedEvery != 0) {
                    ExpectEveryReader(
                        batches[k], reads[k], t,
                        [&](const std::optional<Instant>& got, bool calendar) {
                            return got && IsNear(*got, InstantOf(FieldsOf(written, marker), calendar));
                        },
                        ", not " + Show(InstantOf(FieldsOf(written, marker), false)));
                    continue;
                }
                (InstantOf(reads[k].block[t]) ? damagedRead : damagedNone) += 1;
                const std::optional<Written> stated = Stated(batches[k].texts[t], pieces[k]);
                const bool hasMarker =
                    batches[k].texts[t].find_first_of("AaPp") != std::string::npos && marker != 0;
                const Facts facts = FactsOf(pieces[k]);
                ExpectEveryReader(
                    batches[k], reads[k], t,
                    [&](const std::optional<Instant>& got, bool calendar) {
                        if (!got)
                            return true;
                        // The text may have been cut within a number, and the marker dropped with it where
                        // the hour went too.
                        for (std::size_t n = 1; n <= written.size(); ++n) {
                            for (std::size_t length = 1; length <= written[n - 1].second.size(); ++length) {
                                Written prefix(written.begin(),
                                               written.begin() + static_cast<std::ptrdiff_t>(n));
                                prefix.back().second.resize(length);
                                const bool hour =
                                    std::ranges::any_of(prefix, [](const auto& p) { return p.first == 'h'; });
                                if (IsNear(*got, InstantOf(FieldsOf(prefix, hour ? marker : '\0'), calendar)))
                                    return true;
                            }
                        }
                        // Or it states another time faithfully: a lost separator left no number too large.
                        for (const char withMarker : {hasMarker ? marker : '\0', '\0'}) {
                            if (stated && !stated->empty() && InCalendar(*stated, withMarker, facts) &&
                                IsNear(*got, InstantOf(FieldsOf(*stated, withMarker), calendar)))
                                return true;
                        }
                        return false;
                    },
                    ", damaged from \"" + original + "\"");
            }
        }
    }
    // Damage leaves many texts readable and makes many others none.
    EXPECT_GT(damagedRead, kRuns * kPatterns * kTexts / kDamagedEvery / 5);
    EXPECT_GT(damagedNone, kRuns * kPatterns * kTexts / kDamagedEvery / 5);
}

}  // namespace
}  // namespace liro::test
