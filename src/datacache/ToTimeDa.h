#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string_view>

#include "base/WinApi.h"
#include "datacache/Int128.h"

namespace DataCache {

// A time to the nanosecond.
struct DateTimeFields {
    std::int16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::int16_t millisecond = 0, microsecond = 0, nanosecond = 0;
    bool operator==(const DateTimeFields&) const = default;
};

inline constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

// The fields' parts of a second together, in nanoseconds. They may add up to a second or more.
constexpr std::int64_t NanosecondsOf(const DateTimeFields& fields) noexcept {
    constexpr std::int64_t kSubunits = 1000;
    return (fields.millisecond * kSubunits + fields.microsecond) * kSubunits + fields.nanosecond;
}

// The one time type: seconds since 1904-01-01 in 64.64 fixed point, without a time zone. The default value
// stands for "no time" and sorts before every other. Nothing is validated and nothing fails: fields out of
// range give a defined but meaningless time.
class ToTimeDa {
public:
    // From 0000-01-01 to 1904-01-01.
    static constexpr std::int64_t kEpochSeconds = 60084288000;
    static constexpr std::int32_t kAsamTextLength = 23;

    constexpr ToTimeDa() noexcept = default;
    constexpr explicit ToTimeDa(Int128 value) noexcept : m_value(value) {}
    explicit ToTimeDa(const DateTimeFields& fields) noexcept { SetFields9(fields); }
    explicit ToTimeDa(const SYSTEMTIME& time) noexcept;
    explicit ToTimeDa(const std::tm& time) noexcept { SetFromTm(time); }
    explicit ToTimeDa(std::string_view asamText) noexcept { ParseAsamText(asamText); }

    static ToTimeDa FromSecondsSince1904(std::int64_t seconds, double fraction) noexcept;
    static ToTimeDa FromSecondsSinceYear0(double seconds, double fraction = 0) noexcept;
    static ToTimeDa FromTimeT(std::time_t time) noexcept;
    static ToTimeDa FromFileTime(std::int64_t ticks) noexcept;

    // With year and month both 0 the fields are a span, which GetSeconds gives back.
    void SetFields(std::uint32_t year, std::uint32_t month, std::uint32_t day, std::uint32_t hour,
                   std::uint32_t minute, std::int32_t second, double fraction) noexcept;
    void SetFields9(const DateTimeFields& fields) noexcept;
    // Seconds since 1904. Only the fraction bits of `fraction` count.
    void SetSecondsAndFraction(std::int64_t seconds, double fraction) noexcept;
    // A fraction of 1 or more carries into the seconds.
    void SetFraction(double fraction) noexcept;
    // Seconds since year 0; the fraction stays.
    void SetSeconds(double seconds) noexcept;
    // Rounds to the second.
    void SetOleDate(double days) noexcept;
    void SetFromTm(const std::tm& time) noexcept;
    // As local time. A time that the C library rejects changes nothing.
    void SetFromTimeT(std::time_t time) noexcept;
    // Ticks of 100 ns since 1601-01-01.
    void SetFromFileTime(std::int64_t ticks) noexcept;
    // Reads "YYYYMMDDhhmmss" and nine digits of fraction, or any beginning of that.
    void ParseAsamText(std::string_view text) noexcept;

    DateTimeFields GetDateTime() const noexcept;
    constexpr Int128 GetValue() const noexcept { return m_value; }
    // Since 1904.
    constexpr std::int64_t GetWholeSeconds() const noexcept { return m_value.high; }
    constexpr std::uint64_t GetRawFraction() const noexcept { return m_value.low; }
    // Whole seconds since year 0.
    double GetSeconds() const noexcept;
    // In [0, 1).
    double GetFraction() const noexcept;
    // Seconds since year 0, with the fraction.
    double ToDouble() const noexcept;
    double ToDoubleSince1904() const noexcept { return m_value.ToDouble(); }
    // Writes `length` characters and a NUL: the 23 digits, cut or padded with NULs.
    void ToAsamText(std::int32_t length, char* buffer) const noexcept;
    // Without the fraction of the second.
    double GetOleDate() const noexcept;
    std::int64_t ToFileTime() const noexcept;
    void ToFileTime(FILETIME& time) const noexcept;
    // These two take the value as local time.
    std::int64_t ToUtcFileTime() const noexcept;
    std::time_t ToTimeT() const noexcept;
    SYSTEMTIME ToSystemTime() const noexcept;
    std::tm ToTm() const noexcept;

    constexpr auto operator<=>(const ToTimeDa&) const noexcept = default;

private:
    Int128 m_value = Int128::Min();
};

// The host reads arrays of these.
static_assert(sizeof(ToTimeDa) == 16 && offsetof(Int128, low) == 0 && offsetof(Int128, high) == 8);

}  // namespace DataCache
