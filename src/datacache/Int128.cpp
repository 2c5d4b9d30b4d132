#include "datacache/Int128.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace DataCache {
namespace {

constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;

constexpr std::uint64_t HighBits(Int128 value) noexcept {
    return static_cast<std::uint64_t>(value.high);
}

constexpr Int128 FromBits(std::uint64_t low, std::uint64_t high) noexcept {
    return {low, static_cast<std::int64_t>(high)};
}

Int128 NegatedIf(bool negate, Int128 value) noexcept {
    return negate ? -value : value;
}

// `bits` lies between 1 and 127 in both.
Int128 ShiftLeft(Int128 value, int bits) noexcept {
    if (bits >= 64)
        return FromBits(0, value.low << (bits - 64));
    return FromBits(value.low << bits, HighBits(value) << bits | value.low >> (64 - bits));
}

Int128 ShiftRight(Int128 value, int bits) noexcept {
    if (bits >= 64)
        return FromBits(HighBits(value) >> (bits - 64), 0);
    return FromBits(value.low >> bits | HighBits(value) << (64 - bits), HighBits(value) >> bits);
}

}  // namespace

Int128 Int128::FromWords(const Words& words) noexcept {
    return FromBits(std::uint64_t{words[2]} << 32 | words[3], std::uint64_t{words[0]} << 32 | words[1]);
}

Int128::Words Int128::ToWords() const noexcept {
    const auto word = [](std::uint64_t bits) { return static_cast<std::uint32_t>(bits); };
    return {word(HighBits(*this) >> 32), word(HighBits(*this)), word(low >> 32), word(low)};
}

Int128 Int128::FromDouble(double value) noexcept {
    // The fraction of a time, which is converted for every value of a time channel.
    if (value >= 0 && value < 1)
        return {static_cast<std::uint64_t>(value * 0x1p64), 0};
    if (!std::isfinite(value))
        return std::signbit(value) ? Min() : Max();
    constexpr int kDigits = std::numeric_limits<double>::digits;
    int exponent = 0;
    const double mantissa = std::ldexp(std::frexp(std::fabs(value), &exponent), kDigits);
    const Int128 bits{static_cast<std::uint64_t>(mantissa), 0};
    return NegatedIf(value < 0, bits.Shift(kDigits - exponent - 64, false));
}

Int128 Int128::FromDoubles(double first, double second) noexcept {
    return FromDouble(first) + FromDouble(second);
}

double Int128::ToDouble() const noexcept {
    const Words words = Magnitude().ToWords();
    const double magnitude = words[3] * 0x1p-64 + words[2] * 0x1p-32 + words[1] + words[0] * 0x1p32;
    return IsNegative() ? -magnitude : magnitude;
}

bool Int128::GreaterOrEqualUnsigned(Int128 other) const noexcept {
    return high != other.high ? HighBits(*this) > HighBits(other) : low >= other.low;
}

Int128 Int128::operator+(Int128 other) const noexcept {
    const std::uint64_t sum = low + other.low;
    return FromBits(sum, HighBits(*this) + HighBits(other) + (sum < low ? 1 : 0));
}

Int128 Int128::Shift(std::int32_t bits, bool arithmetic) const noexcept {
    if (bits == 0)
        return *this;
    if (bits < 0)
        return bits > -128 ? ShiftLeft(*this, -bits) : Int128();
    if (arithmetic && IsNegative())
        return ~(~*this).Shift(bits, false);
    return bits < 128 ? ShiftRight(*this, bits) : Int128();
}

Int128 Int128::MultiplyUnsigned(Int128 a, Int128 b) noexcept {
    const Words left = a.ToWords();
    const Words right = b.ToWords();
    std::array<std::uint32_t, 8> product{};  // the most significant first
    for (std::size_t i = left.size(); i-- > 0;) {
        std::uint64_t carry = 0;
        for (std::size_t j = right.size(); j-- > 0;) {
            carry += std::uint64_t{left[i]} * right[j] + product[i + j + 1];
            product[i + j + 1] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        product[i] = static_cast<std::uint32_t>(carry);
    }
    return FromWords({product[2], product[3], product[4], product[5]}) + Int128{product[6] >> 31, 0};
}

Int128 Int128::Multiply(Int128 a, Int128 b) noexcept {
    return NegatedIf(a.IsNegative() != b.IsNegative(), MultiplyUnsigned(a.Magnitude(), b.Magnitude()));
}

Int128 Int128::DivideUnsigned(Int128 a, Int128 b, Int128* remainder) noexcept {
    Int128 quotient;
    Int128 rest;
    // Long division of the dividend's 128 bits and of 64 zeros behind them.
    Int128 digits = a;
    for (int step = 0; step < 128 + 64; ++step) {
        const bool carry = rest.IsNegative();
        rest = ShiftLeft(rest, 1) + ShiftRight(digits, 127);
        digits = ShiftLeft(digits, 1);
        quotient = ShiftLeft(quotient, 1);
        if (carry || rest.GreaterOrEqualUnsigned(b)) {
            rest -= b;
            ++quotient;
        }
    }
    if (remainder)
        *remainder = a - MultiplyUnsigned(quotient, b);
    return quotient;
}

Int128 Int128::Divide(Int128 a, Int128 b, Int128* remainder) noexcept {
    const Int128 quotient = DivideUnsigned(a.Magnitude(), b.Magnitude(), remainder);
    if (remainder)
        *remainder = NegatedIf(a.IsNegative(), *remainder);
    return NegatedIf(a.IsNegative() != b.IsNegative(), quotient);
}

void Int128::RoundToInteger(RoundingMode mode, Int128 maximum, Int128 minimum, Int128& value,
                            std::int32_t* status) noexcept {
    const bool negative = value.IsNegative();
    Int128 magnitude = value.Magnitude();
    const std::uint64_t fraction = magnitude.low;
    magnitude.low = 0;

    bool awayFromZero = false;
    switch (mode) {
    case RoundingMode::kNearestEven:
        awayFromZero = fraction > kHalf || (fraction == kHalf && magnitude.IsOdd());
        break;
    case RoundingMode::kTowardZero:
        break;
    case RoundingMode::kCeiling:
        awayFromZero = fraction != 0 && !negative;
        break;
    case RoundingMode::kFloor:
        awayFromZero = fraction != 0 && negative;
        break;
    default:
        ReportStatus(status, kStatusBadArgument);
    }

    value = NegatedIf(negative, awayFromZero ? magnitude + FromInteger(1) : magnitude);
    const bool wrapped = !negative && value.IsNegative();
    if (wrapped || value > maximum || value < minimum)
        ReportStatus(status, kStatusOutOfRange);
}

}  // namespace DataCache
