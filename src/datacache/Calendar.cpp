#include "datacache/Calendar.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace DataCache {
namespace {

constexpr std::int64_t kDaysPerCycle = 146097;
constexpr std::int64_t kYearsPerCycle = 400;
constexpr std::int32_t kFebruary = 2;
constexpr std::int64_t kDaysPerYear = 365;  // that is no leap year

constexpr bool IsLeapYear(std::int64_t year) noexcept {
    return year != 0 && year % 4 == 0 && (year % 100 != 0 || year % kYearsPerCycle == 0);
}

constexpr std::int64_t DaysBeforeYear(std::int64_t year) noexcept {
    const std::int64_t counted = year >= 0 ? year - 1 : year;
    return year * kDaysPerYear + counted / 4 - counted / 100 + counted / kYearsPerCycle;
}

// In a year that is no leap year.
constexpr std::array<std::int32_t, kMonths> kDaysBeforeMonth = [] {
    std::array<std::int32_t, kMonths> days{};
    for (std::size_t month = 1; month < days.size(); ++month)
        days[month] = days[month - 1] + kDaysOfMonth[month - 1];
    return days;
}();
static_assert(kDaysBeforeMonth.back() + kDaysOfMonth.back() == kDaysPerYear);

constexpr std::int64_t DaysBeforeMonth(std::int64_t year, std::int32_t month) noexcept {
    if (month < 1 || month > kMonths)
        return 0;
    return kDaysBeforeMonth[static_cast<std::size_t>(month - 1)] +
           (month > kFebruary && IsLeapYear(year) ? 1 : 0);
}

// A year and a month in it, from 1 to 12.
struct YearMonth {
    std::int64_t year;
    std::int32_t month;
};

// A month beyond the last carries into the years, as a day beyond the last carries into the months: month 13
// is January of the next year. A month below 1 stays, to count as January.
constexpr YearMonth CarryMonths(std::int64_t year, std::int32_t month) noexcept {
    if (month <= kMonths)
        return {year, month};
    return {year + (month - 1) / kMonths, (month - 1) % kMonths + 1};
}

constexpr std::int64_t ToSeconds(std::int64_t days, std::int64_t hours, std::int64_t minutes,
                                 std::int64_t seconds) noexcept {
    return ((days * kHoursPerDay + hours) * kMinutesPerHour + minutes) * kSecondsPerMinute + seconds;
}

}  // namespace

std::int64_t SecondsFromCalendar(std::int32_t year, std::int32_t month, std::uint32_t day, std::uint32_t hour,
                                 std::uint32_t minute, std::uint32_t second) noexcept {
    const YearMonth carried = CarryMonths(year, month);
    const std::int64_t days = static_cast<std::int32_t>(DaysBeforeYear(carried.year) +
                                                        DaysBeforeMonth(carried.year, carried.month));
    return ToSeconds(days + (day > 0 ? day - 1 : 0), hour, minute, second);
}

CalendarFields CalendarFromSeconds(std::int64_t seconds) noexcept {
    std::int64_t days = seconds / kSecondsPerDay;
    auto time = static_cast<std::int32_t>(seconds % kSecondsPerDay);
    if (time < 0) {
        --days;
        time += kSecondsPerDay;
    }

    // The estimate is never too early, and at most two years late.
    std::int64_t year = days * kYearsPerCycle / kDaysPerCycle + 1;
    while (DaysBeforeYear(year) > days)
        --year;
    days -= DaysBeforeYear(year);

    std::int32_t month = kMonths;
    while (DaysBeforeMonth(year, month) > days)
        --month;
    const auto day = static_cast<std::int32_t>(days - DaysBeforeMonth(year, month) + 1);
    const std::int32_t minutes = time / kSecondsPerMinute;
    return {static_cast<std::int32_t>(year), month, day, minutes / kMinutesPerHour, minutes % kMinutesPerHour,
            time % kSecondsPerMinute};
}

std::int64_t SecondsFromSpan(std::int32_t days, std::int32_t hours, std::int32_t minutes,
                             std::int32_t seconds) noexcept {
    return ToSeconds(days, hours, minutes, seconds);
}

FractionFields SplitFraction(double fraction) noexcept {
    constexpr double kNanosecondsPerSecond = 1e9;
    const double rounded = std::min(fraction * kNanosecondsPerSecond + 0.5, kNanosecondsPerSecond - 1);
    const std::int32_t nanoseconds = fraction > 0 ? static_cast<std::int32_t>(rounded) : 0;
    const auto digits = [nanoseconds](std::int32_t unit) {
        return static_cast<std::int16_t>(nanoseconds / unit % 1000);
    };
    return {digits(1'000'000), digits(1'000), digits(1)};
}

}  // namespace DataCache
