#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

// The Gregorian calendar, extended back to year 0, which has 365 days. No field is validated.
namespace DataCache {

inline constexpr std::int32_t kMonths = 12;
// The days of each month in a year that is no leap year; a leap year gives February one more.
inline constexpr std::array<std::int32_t, kMonths> kDaysOfMonth{31, 28, 31, 30, 31, 30,
                                                                31, 31, 30, 31, 30, 31};
inline constexpr std::int32_t kMostDays = std::ranges::max(kDaysOfMonth);
inline constexpr std::int32_t kHoursPerDay = 24;
inline constexpr std::int32_t kMinutesPerHour = 60;
inline constexpr std::int32_t kSecondsPerMinute = 60;
inline constexpr std::int32_t kSecondsPerHour = kMinutesPerHour * kSecondsPerMinute;
inline constexpr std::int64_t kSecondsPerDay = std::int64_t{kHoursPerDay} * kSecondsPerHour;

// A point in time to the second.
struct CalendarFields {
    std::int32_t year, month, day, hour, minute, second;
    bool operator==(const CalendarFields&) const = default;
};

// The part of a time below the second.
struct FractionFields {
    std::int16_t millisecond, microsecond, nanosecond;
    bool operator==(const FractionFields&) const = default;
};

// Seconds since 0000-01-01. A month beyond 12 carries into the years (month 13 is January of the next year),
// as days, hours, minutes and seconds beyond theirs carry into the next larger unit. A month below 1 counts
// as January, day 0 as day 1.
std::int64_t SecondsFromCalendar(std::int32_t year, std::int32_t month, std::uint32_t day, std::uint32_t hour,
                                 std::uint32_t minute, std::uint32_t second) noexcept;
CalendarFields CalendarFromSeconds(std::int64_t seconds) noexcept;

std::int64_t SecondsFromSpan(std::int32_t days, std::int32_t hours, std::int32_t minutes,
                             std::int32_t seconds) noexcept;

// Rounds a fraction in [0, 1) to the nearest nanosecond, but never up to a whole second.
FractionFields SplitFraction(double fraction) noexcept;

}  // namespace DataCache
