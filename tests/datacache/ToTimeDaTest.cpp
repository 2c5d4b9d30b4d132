#include "datacache/ToTimeDa.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <string>

#include "datacache/Calendar.h"

namespace DataCache {
namespace {

std::string Digits(const ToTimeDa& time) {
    std::array<char, 24> text;
    time.ToAsamText(23, text.data());
    return text.data();
}

TEST(Calendar, AgreesWithTheStandardLibraryOnEveryDayOfManyCenturies) {
    using namespace std::chrono;
    constexpr sys_days kEpoch = 1904y / 1 / 1;
    for (sys_days day = 1y / 1 / 1; day < sys_days(2405y / 1 / 1); day += days(1)) {
        const year_month_day date = day;
        const CalendarFields fields{
            int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())), 23, 58, 59};
        const std::int64_t count = 60084288000 + std::int64_t{(day - kEpoch).count()} * 86400 + 86339;
        ASSERT_EQ(SecondsFromCalendar(fields.year, fields.month, unsigned(date.day()), 23, 58, 59), count);
        ASSERT_TRUE(CalendarFromSeconds(count) == fields) << count;
    }
}

TEST(Calendar, YearZeroHasNoLeapDayAndEarlierYearsCountBack) {
    EXPECT_EQ(SecondsFromCalendar(1, 1, 1, 0, 0, 0), 31536000);
    EXPECT_TRUE(CalendarFromSeconds(59 * 86400) == (CalendarFields{0, 3, 1, 0, 0, 0}));
    EXPECT_TRUE(CalendarFromSeconds(-1) == (CalendarFields{-1, 12, 31, 23, 59, 59}));
    for (int year = -900; year <= 0; ++year) {
        ASSERT_EQ(CalendarFromSeconds(SecondsFromCalendar(year, 1, 1, 0, 0, 0)).year, year);
        ASSERT_EQ(CalendarFromSeconds(SecondsFromCalendar(year, 1, 1, 0, 0, 0) - 1).year, year - 1);
    }
}

// As the standard library adds months to a year and a month; the days then count on from the first of that
// month. A month below 1 counts as January.
TEST(Calendar, MonthsBeyondTheYearCarryIntoTheYears) {
    using namespace std::chrono;
    constexpr sys_days kYear0 = 0y / 1 / 1;
    for (const int startYear : {-401, -1, 0, 1, 1903, 2023, 2024, 30000}) {
        for (int month = -3; month <= 1200; ++month) {
            const year_month carried = year(startYear) / January + months(std::max(month, 1) - 1);
            const sys_days first = sys_days(carried / 1);
            // Year 0 of this calendar has no 29 February.
            const std::int64_t leapDayOfYear0 = first >= sys_days(0y / 3 / 1) ? 1 : 0;
            for (const unsigned day : {1u, 29u, 31u}) {
                const std::int64_t expected =
                    ((first - kYear0).count() - leapDayOfYear0 + day - 1) * 86400 + 3661;
                ASSERT_EQ(SecondsFromCalendar(startYear, month, day, 1, 1, 1), expected)
                    << startYear << "-" << month << "-" << day;
            }
        }
    }
}

TEST(ToTimeDa, FieldsBelowTheSecondReadBackAsSet) {
    for (std::int16_t millisecond = 0; millisecond < 1000; ++millisecond) {
        for (std::int16_t microsecond = 0; microsecond < 1000; ++microsecond) {
            DateTimeFields fields{2007, 3, 15, 12, 30, 45, millisecond, microsecond, 0};
            ASSERT_TRUE(ToTimeDa(fields).GetDateTime() == fields) << millisecond << " " << microsecond;
            fields.nanosecond = microsecond;
            ASSERT_TRUE(ToTimeDa(fields).GetDateTime() == fields) << millisecond << " " << microsecond;
        }
    }
}

TEST(ToTimeDa, TheLargestFractionStaysInItsSecond) {
    const ToTimeDa time(Int128{UINT64_MAX, 0});
    EXPECT_LT(time.GetFraction(), 1);
    EXPECT_EQ(Digits(time), "19040101000000999999999");
}

TEST(ToTimeDa, CountsFrom1904AndSortsNoTimeFirst) {
    const ToTimeDa beforeEpoch(DateTimeFields{1903, 12, 31, 23, 59, 59, 500});
    EXPECT_EQ(beforeEpoch.GetValue(), (Int128{1ULL << 63, -1}));
    EXPECT_EQ(beforeEpoch.ToDoubleSince1904(), -0.5);
    EXPECT_EQ(beforeEpoch.ToDouble(), 60084287999.5);
    EXPECT_EQ(beforeEpoch.GetSeconds(), 60084287999);
    EXPECT_TRUE(ToTimeDa() < ToTimeDa("0000") && ToTimeDa("0000") < beforeEpoch);
    EXPECT_TRUE(ToTimeDa::FromSecondsSince1904(-1, 0.25) < beforeEpoch);
}

TEST(ToTimeDa, SettersDifferInWhatAFractionCarries) {
    ToTimeDa time = ToTimeDa::FromSecondsSince1904(10, -1.25);
    EXPECT_EQ(time.ToDoubleSince1904(), 10.75);
    time.SetFraction(1.5);
    EXPECT_EQ(time.ToDoubleSince1904(), 11.5);
    time.SetSeconds(60084288003);
    EXPECT_EQ(time.ToDoubleSince1904(), 3.5);
    time.SetFields(0, 0, 1, 2, 3, 4, 0.25);
    EXPECT_EQ(time.ToDouble(), 86400 + 7200 + 180 + 4.25);
    time.SetFields(0, 1, 1, 2, 3, 4, 0);
    EXPECT_EQ(time.GetSeconds(), 7200 + 180 + 4);
}

TEST(ToTimeDa, ReadsAnyBeginningOfTheDigitText) {
    const std::pair<const char*, const char*> cases[] = {
        {"20070315123045123456789", "20070315123045123456789"},
        {"20070315", "20070315000000000000000"},
        {"2007", "20070101000000000000000"},
        {"20073", "20070301000000000000000"},
        {"200703151230455", "20070315123045500000000"},
        {"2007031512304512345", "20070315123045123450000"},
        {"-2001231", "00000101000000000000000"},
        {"", "00000101000000000000000"},
    };
    for (const auto& [text, digits] : cases)
        EXPECT_EQ(Digits(ToTimeDa(text)), digits) << text;
}

TEST(ToTimeDa, WritesExactlyTheLengthAskedFor) {
    const auto written = [](std::int32_t length) {
        std::string buffer(27, '#');
        ToTimeDa("20070315").ToAsamText(length, buffer.data());
        return buffer;
    };
    EXPECT_EQ(written(-1), std::string(27, '#'));
    EXPECT_EQ(written(6), "200703" + std::string(1, '\0') + std::string(20, '#'));
    EXPECT_EQ(written(25), "20070315000000000000000" + std::string(3, '\0') + "#");
    EXPECT_EQ(Digits(ToTimeDa(DateTimeFields{12000, 1, 1})).substr(0, 4), "9999");
}

TEST(ToTimeDa, OleDatesRoundToTheSecondAndRunForwardOnNegativeDays) {
    const struct {
        double days;
        const char* text;
        bool exact = true;
    } cases[] = {
        {0, "18991230"},
        {2.5, "1900010112"},
        {-1.25, "1899122906"},
        {36585.75, "2000022918"},
        {-657434, "01000101"},
        {2 + 0.6 / 86400, "19000101000001", false},
        {2 - 0.4 / 86400, "19000101", false},
        {-2 + 0.4 / 86400, "18991230", false},
    };
    for (const auto& row : cases) {
        ToTimeDa time;
        time.SetOleDate(row.days);
        EXPECT_EQ(Digits(time), Digits(ToTimeDa(row.text)));
        EXPECT_EQ(time.GetOleDate() == row.days, row.exact) << row.days;
    }
    ToTimeDa time("2007");
    time.SetOleDate(std::nan(""));
    EXPECT_TRUE(time == ToTimeDa());
}

TEST(ToTimeDa, ConvertsTheSystemsTimeTypes) {
    EXPECT_EQ(ToTimeDa("1601").ToFileTime(), 0);
    EXPECT_EQ(ToTimeDa("16010101000001000000060").ToFileTime(), 10'000'001);
    EXPECT_EQ(ToTimeDa("16010101000001000000040").ToFileTime(), 10'000'000);
    EXPECT_EQ(Digits(ToTimeDa::FromFileTime(116444736001234567)), "19700101000000123456700");
    EXPECT_EQ(Digits(ToTimeDa::FromFileTime(-5'000'000)), "16001231235959500000000");

    const ToTimeDa time(SYSTEMTIME{2024, 2, 6, 29, 13, 14, 15, 16});
    EXPECT_EQ(Digits(time), "20240229131415016000000");
    EXPECT_TRUE(ToTimeDa(time.ToSystemTime()) == time);
    EXPECT_EQ(time.ToTm().tm_year, 124);
    EXPECT_EQ(time.ToTm().tm_mon, 1);
    EXPECT_EQ(Digits(ToTimeDa::FromTimeT(time.ToTimeT())), "20240229131415000000000");
}

}  // namespace
}  // namespace DataCache
