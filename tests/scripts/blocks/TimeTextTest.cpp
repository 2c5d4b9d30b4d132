#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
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
void ExpectEveryReader(const Batch& batch, const Read& read, std::size_t i, Accepts accepts) {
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
        const std::optional<Instant> got = InstantOf(each.values[i]);
        EXPECT_TRUE(accepts(got, each.calendar)) << each.reader << " gives " << Show(got) << " for \""
                                                 << batch.texts[i] << "\" under \"" << batch.pattern << "\"";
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
        // Fields that fit in 16 bits carry, as the calendar counts them.
        {"DD.MM.YYYY hh:mm:ss", "01.01.2000 00:7000:00", Fields{2000, 1, 5, 20, 40}},
        {"DD.MM.YYYY", "29.02.2023", Fields{2023, 3, 1}},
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

}  // namespace
}  // namespace liro::test
