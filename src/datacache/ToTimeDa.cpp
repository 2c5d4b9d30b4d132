/*
 * Converts a time between its stored form, whole seconds since 1904 in the high word and a binary
 * fraction in the low word, and calendar fields, OLE dates, file times, C times and digit text.
 * Calendar structs and text come in through SetFields9, and most output starts from GetDateTime.
 * The calendar functions count seconds from year 0, so kEpochSeconds is subtracted on the way in
 * and added on the way out.
 */
#include "datacache/ToTimeDa.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "datacache/Calendar.h"
#include "datacache/TimeUnit.h"

namespace DataCache {
namespace {

constexpr std::int64_t kFileTimeOriginSeconds = 50522659200;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr int kTmBaseYear = 1900;
constexpr int kMaxTextYear = 9999;

// OLE dates count their days from 1899-12-30, in a calendar whose year 0 has a 29 February.
constexpr std::int64_t kOleOriginDay = 693959;
// Counted from 0: the 31 days of January and 28 of February come before it.
constexpr std::int64_t kLeapDayOfYear0 = 59;
constexpr double kHalfSecondInDays = 5.787037037037037e-6;
// Keeps the days times 86400 far inside 64 bits.
constexpr double kMaxOleDays = 1e9;

// Keeps the low 16 bits, so 65535 becomes -1.
constexpr std::int16_t Field(std::int64_t value) noexcept {
    return static_cast<std::int16_t>(value);
}

// The default time lies at the edge of the range, where sums wrap.
constexpr std::int64_t WrappingSum(std::int64_t a, std::int64_t b) noexcept {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

// `length` is at most 4, so the last byte stays NUL for atoi. With `padRight`, missing digits
// count as zeros on the right: "5" as milliseconds is 500, while "5" as a month is 5.
std::int16_t ParseField(std::string_view text, std::size_t first, std::size_t length, bool padRight = false) {
    std::array<char, 5> digits{};
    // string_view::copy throws when it starts past the end, and ParseAsamText is noexcept.
    if (first >= text.size())
        return 0;
    if (padRight)
        std::fill_n(digits.begin(), length, '0');
    text.copy(digits.data(), length, first);
    return Field(std::atoi(digits.data()));
}

}  // namespace

ToTimeDa::ToTimeDa(const SYSTEMTIME& time) noexcept
    : ToTimeDa(DateTimeFields{Field(time.wYear), Field(time.wMonth), Field(time.wDay), Field(time.wHour),
                              Field(time.wMinute), Field(time.wSecond), Field(time.wMilliseconds)}) {}

ToTimeDa ToTimeDa::FromSecondsSince1904(std::int64_t seconds, double fraction) noexcept {
    // Takes the low word alone, so whole seconds in `fraction` are dropped: 1.25 adds 0.25.
    return ToTimeDa(Int128{Int128::FromDouble(fraction).low, seconds});
}

ToTimeDa ToTimeDa::FromSecondsSinceYear0(double seconds, double fraction) noexcept {
    return ToTimeDa(Int128::FromDoubles(seconds - kEpochSeconds, fraction));
}

ToTimeDa ToTimeDa::FromTimeT(std::time_t time) noexcept {
    ToTimeDa result;
    result.SetFromTimeT(time);
    return result;
}

ToTimeDa ToTimeDa::FromFileTime(std::int64_t ticks) noexcept {
    // Division and remainder both round toward zero, so the parts add up for negative ticks too.
    // 15'000'000 ticks give 1 second after 1601 and a fraction of 0.5.
    const std::int64_t seconds = ticks / kTicksPerSecond + kFileTimeOriginSeconds;
    return FromSecondsSinceYear0(static_cast<double>(seconds),
                                 static_cast<double>(ticks % kTicksPerSecond) / kTicksPerSecond);
}

void ToTimeDa::SetFields(std::uint32_t year, std::uint32_t month, std::uint32_t day, std::uint32_t hour,
                         std::uint32_t minute, std::int32_t second, double fraction) noexcept {
    // A span is summed directly: 1 day and 2 hours make 93600. The subtraction below shifts it
    // like a date, and GetSeconds adds the same number back.
    const std::int64_t seconds =
        year == 0 && month == 0
            ? std::int64_t{second} + day * std::uint32_t{kSecondsPerDay} + hour * kSecondsPerHour +
                  minute * kSecondsPerMinute
            : SecondsFromCalendar(static_cast<std::int32_t>(year), static_cast<std::int32_t>(month), day,
                                  hour, minute, static_cast<std::uint32_t>(second));
    SetSecondsAndFraction(seconds - kEpochSeconds, fraction);
}

// Has no span case, unlike SetFields. The parts of a second are folded from the smallest up: 250
// ms and 500 µs give (500 * 0.001 + 250) * 0.001 = 0.2505. 1500 ms end as 0.5, because
// SetSecondsAndFraction drops the whole second.
void ToTimeDa::SetFields9(const DateTimeFields& fields) noexcept {
    const auto count = [](std::int16_t field) { return static_cast<std::uint32_t>(field); };
    const std::int64_t seconds =
        SecondsFromCalendar(fields.year, fields.month, count(fields.day), count(fields.hour),
                            count(fields.minute), count(fields.second));
    SetSecondsAndFraction(
        seconds - kEpochSeconds,
        ((fields.nanosecond * 0.001 + fields.microsecond) * 0.001 + fields.millisecond) * 0.001);
}

void ToTimeDa::SetSecondsAndFraction(std::int64_t seconds, double fraction) noexcept {
    *this = FromSecondsSince1904(seconds, fraction);
}

void ToTimeDa::SetFraction(double fraction) noexcept {
    m_value = Int128::FromDoubles(static_cast<double>(m_value.high), fraction);
}

void ToTimeDa::SetSeconds(double seconds) noexcept {
    *this = FromSecondsSinceYear0(seconds, GetFraction());
}

void ToTimeDa::SetOleDate(double days) noexcept {
    // Written as a negation so that NaN ends up here too. The bound has to hold before the casts
    // to integer below.
    if (!(std::fabs(days) < kMaxOleDays)) {
        *this = ToTimeDa();
        return;
    }
    // The time of day runs forward on negative days too, so rounding up to midnight leads to the next day.
    const double moved = std::fabs(days) + kHalfSecondInDays;
    // -1.999999 plus half a second passes 2 in magnitude, so day -1 becomes day 0, midnight on
    // 1899-12-30.
    const bool carried = std::floor(moved) > std::floor(std::fabs(days));
    std::int64_t day = static_cast<std::int64_t>(days) + kOleOriginDay + (carried ? 1 : 0);
    // The calendar functions have no 29 February in year 0, so later days move down by one.
    // GetOleDate moves them up again.
    if (day > kLeapDayOfYear0)
        --day;
    // The half second is already in `moved`, so cutting off rounds: -1.25 gives 21600.5, then
    // 21600, which is 06:00 on 1899-12-29.
    const auto time = static_cast<std::int64_t>((moved - std::floor(moved)) * kSecondsPerDay);
    SetSecondsAndFraction(day * kSecondsPerDay + time - kEpochSeconds, 0);
}

void ToTimeDa::SetFromTm(const std::tm& time) noexcept {
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    SetFields9({Field(Field(time.tm_year) + kTmBaseYear), Field(Field(time.tm_mon) + 1), Field(time.tm_mday),
                Field(time.tm_hour), Field(time.tm_min), Field(time.tm_sec)});
}

void ToTimeDa::SetFromTimeT(std::time_t time) noexcept {
    // The Windows runtimes keep the result for each thread.
    if (const std::tm* local = std::localtime(&time))
        SetFromTm(*local);
}

void ToTimeDa::SetFromFileTime(std::int64_t ticks) noexcept {
    *this = FromFileTime(ticks);
}

void ToTimeDa::ParseAsamText(std::string_view text) noexcept {
    const std::int16_t year = ParseField(text, 0, 4);
    // A negative year gives the very start of year 0, and the rest of the text is ignored.
    if (year < 0)
        return SetSecondsAndFraction(-kEpochSeconds, 0);
    SetFields9({year, ParseField(text, 4, 2), ParseField(text, 6, 2), ParseField(text, 8, 2),
                ParseField(text, 10, 2), ParseField(text, 12, 2), ParseField(text, 14, 3, true),
                ParseField(text, 17, 3, true), ParseField(text, 20, 3, true)});
}

DateTimeFields ToTimeDa::GetDateTime() const noexcept {
    // Near the top of the range the shifted sum wraps below zero, and max then keeps the unshifted
    // seconds.
    const CalendarFields date =
        CalendarFromSeconds(std::max(m_value.high, WrappingSum(m_value.high, kEpochSeconds)));
    const FractionFields fraction = SplitFraction(GetFraction());
    return {Field(date.year),     Field(date.month),    Field(date.day),
            Field(date.hour),     Field(date.minute),   Field(date.second),
            fraction.millisecond, fraction.microsecond, fraction.nanosecond};
}

double ToTimeDa::GetSeconds() const noexcept {
    return static_cast<double>(m_value.high) + kEpochSeconds;
}

double ToTimeDa::GetFraction() const noexcept {
    // The low word has 64 bits and a double holds 53, so a fraction close to 1 could round up to
    // 1.0.
    constexpr double kLargestBelowOne = 1 - 0x1p-53;
    return std::min(FractionOf(m_value), kLargestBelowOne);
}

// For dates in this century a double has steps of about 8 microseconds. GetSeconds and GetFraction
// together keep more.
double ToTimeDa::ToDouble() const noexcept {
    return m_value.ToDouble() + kEpochSeconds;
}

// `buffer` needs room for `length` + 1 characters. A negative length writes nothing, not even the
// NUL; length 8 gives the date alone.
void ToTimeDa::ToAsamText(std::int32_t length, char* buffer) const noexcept {
    if (length < 0)
        return;
    const DateTimeFields time = GetDateTime();
    std::array<char, 64> text{};
    // A sign or a fifth digit in the year would push the later digits out of place, hence the
    // clamp.
    std::snprintf(text.data(), text.size(), "%04d%02d%02d%02d%02d%02d%03d%03d%03d",
                  std::clamp<int>(time.year, 0, kMaxTextYear), time.month, time.day, time.hour, time.minute,
                  time.second, time.millisecond, time.microsecond, time.nanosecond);
    std::fill_n(buffer, static_cast<std::size_t>(length) + 1, '\0');
    std::copy_n(text.begin(), std::min(length, kAsamTextLength), buffer);
}

double ToTimeDa::GetOleDate() const noexcept {
    const DateTimeFields fields = GetDateTime();
    std::int64_t day =
        SecondsFromCalendar(fields.year, fields.month, static_cast<std::uint32_t>(fields.day), 0, 0, 0) /
        kSecondsPerDay;
    if (day >= kLeapDayOfYear0)
        ++day;
    const auto days = static_cast<double>(day - kOleOriginDay);
    const double time =
        static_cast<double>(SecondsFromSpan(0, fields.hour, fields.minute, fields.second)) / kSecondsPerDay;
    // The time of day adds to the magnitude: 06:00 on 1899-12-29 is day -1 and 0.25, so -1.25.
    return days < 0 ? days - time : days + time;
}

std::int64_t ToTimeDa::ToFileTime() const noexcept {
    // Unsigned, so that values at the edge of the range wrap in a defined way.
    const auto seconds = static_cast<std::uint64_t>(m_value.high) + (kEpochSeconds - kFileTimeOriginSeconds);
    // Rounding can give a full 10'000'000 ticks, which the sum below carries into the next second.
    const auto ticks = static_cast<std::uint64_t>(std::llround(GetFraction() * kTicksPerSecond));
    return static_cast<std::int64_t>(seconds * kTicksPerSecond + ticks);
}

void ToTimeDa::ToFileTime(FILETIME& time) const noexcept {
    time = std::bit_cast<FILETIME>(ToFileTime());
}

std::int64_t ToTimeDa::ToUtcFileTime() const noexcept {
    FILETIME local{};
    FILETIME universal{};
    ToFileTime(local);
    LocalFileTimeToFileTime(&local, &universal);
    return std::bit_cast<std::int64_t>(universal);
}

std::time_t ToTimeDa::ToTimeT() const noexcept {
    // mktime normalizes the struct it is given, so it gets a local copy.
    std::tm time = ToTm();
    return std::mktime(&time);
}

SYSTEMTIME ToTimeDa::ToSystemTime() const noexcept {
    const DateTimeFields time = GetDateTime();
    const auto word = [](std::int16_t field) { return static_cast<WORD>(field); };
    // The 0 is the day of the week, which is not computed. Microseconds and nanoseconds are lost.
    return {word(time.year),   word(time.month),      0, word(time.day), word(time.hour), word(time.minute),
            word(time.second), word(time.millisecond)};
}

std::tm ToTimeDa::ToTm() const noexcept {
    const DateTimeFields fields = GetDateTime();
    std::tm time{};
    time.tm_year = fields.year - kTmBaseYear;
    time.tm_mon = fields.month - 1;
    time.tm_mday = fields.day;
    time.tm_hour = fields.hour;
    time.tm_min = fields.minute;
    time.tm_sec = fields.second;
    return time;
}

}  // namespace DataCache
