#pragma once

#include <array>
#include <compare>
#include <cstdint>

namespace DataCache {

// Status codes of the fixed-point operations. Negative codes are errors.
inline constexpr std::int32_t kStatusBadArgument = -50003;
inline constexpr std::int32_t kStatusOutOfRange = -50175;

// The status that two steps leave together: the first error, else the first warning.
constexpr std::int32_t MergeStatus(std::int32_t first, std::int32_t second) noexcept {
    return first == 0 || (first > 0 && second < 0) ? second : first;
}

// Records an error in a status, which may be null, unless it holds one already.
constexpr void ReportStatus(std::int32_t* status, std::int32_t error) noexcept {
    if (status)
        *status = MergeStatus(*status, error);
}

enum class RoundingMode : std::uint32_t { kNearestEven = 1, kTowardZero = 2, kCeiling = 3, kFloor = 4 };

// A two's-complement 128-bit number, read as fixed point with 64 fraction bits. Arithmetic wraps.
struct Int128 {
    std::uint64_t low = 0;  // the fraction
    std::int64_t high = 0;  // the integer part, rounded down

    using Words = std::array<std::uint32_t, 4>;  // the most significant first

    static constexpr Int128 Max() noexcept { return {UINT64_MAX, INT64_MAX}; }
    static constexpr Int128 Min() noexcept { return {0, INT64_MIN}; }
    static constexpr Int128 FromInteger(std::int64_t value) noexcept { return {0, value}; }
    static Int128 FromWords(const Words& words) noexcept;

    // Exact down to 2^-64, then cut toward zero. NaN and infinity give Max or Min by their sign.
    static Int128 FromDouble(double value) noexcept;
    static Int128 FromDoubles(double first, double second) noexcept;

    Words ToWords() const noexcept;
    double ToDouble() const noexcept;

    constexpr bool IsZero() const noexcept { return low == 0 && high == 0; }
    constexpr bool IsNegative() const noexcept { return high < 0; }
    constexpr bool IsOdd() const noexcept { return (high & 1) != 0; }
    // To be read as unsigned: that of Min is Min.
    Int128 Magnitude() const noexcept { return IsNegative() ? -*this : *this; }

    constexpr bool operator==(const Int128&) const noexcept = default;
    constexpr std::strong_ordering operator<=>(const Int128& other) const noexcept {
        return high != other.high ? high <=> other.high : low <=> other.low;
    }
    bool GreaterOrEqualUnsigned(Int128 other) const noexcept;

    Int128 operator+(Int128 other) const noexcept;
    Int128 operator-(Int128 other) const noexcept { return *this + -other; }
    Int128 operator-() const noexcept { return ~*this + Int128{1, 0}; }
    Int128 operator~() const noexcept { return {~low, ~high}; }
    Int128 operator&(Int128 other) const noexcept { return {low & other.low, high & other.high}; }
    Int128& operator+=(Int128 other) noexcept { return *this = *this + other; }
    Int128& operator-=(Int128 other) noexcept { return *this = *this - other; }
    Int128& operator/=(Int128 other) noexcept { return *this = Divide(*this, other); }
    Int128& operator++() noexcept { return *this += Int128{1, 0}; }

    // Shifted right by `bits`, or left when that is negative. `arithmetic` keeps the sign going right.
    [[nodiscard]] Int128 Shift(std::int32_t bits, bool arithmetic) const noexcept;
    Int128 operator>>(std::uint32_t bits) const noexcept {
        return Shift(static_cast<std::int32_t>(bits % 128), true);
    }

    // Rounded to the nearest 2^-64, halves away from zero.
    static Int128 MultiplyUnsigned(Int128 a, Int128 b) noexcept;
    static Int128 Multiply(Int128 a, Int128 b) noexcept;

    // Cut toward zero. Dividing by zero gives a meaningless number.
    static Int128 DivideUnsigned(Int128 a, Int128 b, Int128* remainder = nullptr) noexcept;
    static Int128 Divide(Int128 a, Int128 b, Int128* remainder = nullptr) noexcept;

    // Rounds `value` in place, and reports a result outside [minimum, maximum].
    static void RoundToInteger(RoundingMode mode, Int128 maximum, Int128 minimum, Int128& value,
                               std::int32_t* status) noexcept;
};

// The closed range from `first` to `last`.
struct Int128Range {
    Int128 first;
    Int128 last;

    constexpr bool Overlaps(const Int128Range& other) const noexcept {
        return first <= other.last && last >= other.first;
    }
    constexpr bool LiesInside(const Int128Range& other) const noexcept {
        return first >= other.first && last <= other.last;
    }
};

}  // namespace DataCache
