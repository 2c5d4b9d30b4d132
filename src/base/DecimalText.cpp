#include "base/DecimalText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <compare>
#include <limits>
#include <span>
#include <string>

namespace qo {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr std::int64_t kLargestExponent = std::numeric_limits<double>::max_exponent10;
// Below ten to this, a number is nearer to 0 than to the smallest double.
constexpr std::int64_t kSmallestExponent = std::numeric_limits<double>::min_exponent10 - 17;

// `text` is digits, "e" and an exponent. The library reports overflow and underflow alike, so the caller
// says on which side of 1 the number lies.
double NearestTo(std::string_view text, bool isLarge) {
    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc())
        return value;
    return isLarge ? kInfinity : 0;
}

// The decimal digits of a point halfway between two floats, exactly: at most 25 significant bits times a
// power of two from 2^-150 to 2^103, so at most 113 digits.
class HalfwayDigits {
public:
    explicit HalfwayDigits(double halfway) {
        using Limits = std::numeric_limits<double>;
        constexpr int kFractionBits = Limits::digits - 1;
        constexpr int kBias = Limits::max_exponent - 1 + kFractionBits;  // of the significand as an integer
        constexpr std::uint64_t kHidden = std::uint64_t{1} << kFractionBits;
        const auto bits = std::bit_cast<std::uint64_t>(halfway);
        std::uint64_t significand = (bits & (kHidden - 1)) | kHidden;
        std::int64_t binaryExponent = static_cast<std::int64_t>(bits >> kFractionBits) - kBias;
        for (; significand % 2 == 0; significand /= 2)
            ++binaryExponent;

        // significand × 2^e is significand × 5^-e × 10^e.
        m_exponent = std::min<std::int64_t>(binaryExponent, 0);
        m_limbs[0] = static_cast<std::uint32_t>(significand);
        for (; binaryExponent < 0; ++binaryExponent)
            Multiply(5);
        for (; binaryExponent > 0; --binaryExponent)
            Multiply(2);
        while (m_used > 0)
            m_digits[m_count++] = static_cast<char>('0' + DivideBy10());
        std::reverse(m_digits.begin(), m_digits.begin() + m_count);
    }

    // Of digits × 10^exponent, and more digits not all 0 when `beyond`, against this point.
    std::strong_ordering CompareWith(std::string_view digits, std::int64_t exponent, bool beyond) const {
        const std::int64_t leading = exponent + std::ssize(digits);
        if (const std::int64_t ownLeading = m_exponent + m_count; leading != ownLeading)
            return leading <=> ownLeading;
        const std::size_t count = std::max<std::size_t>(digits.size(), m_count);
        for (std::size_t i = 0; i < count; ++i) {
            const char digit = i < digits.size() ? digits[i] : '0';
            const char own = i < m_count ? m_digits[i] : '0';
            if (digit != own)
                return digit <=> own;
        }
        return beyond ? std::strong_ordering::greater : std::strong_ordering::equal;
    }

private:
    void Multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < m_used; ++i) {
            carry += std::uint64_t{m_limbs[i]} * factor;
            m_limbs[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0)
            m_limbs[m_used++] = static_cast<std::uint32_t>(carry);
    }

    unsigned DivideBy10() {
        std::uint64_t remainder = 0;
        for (std::size_t i = m_used; i-- > 0;) {
            remainder = remainder << 32 | m_limbs[i];
            m_limbs[i] = static_cast<std::uint32_t>(remainder / 10);
            remainder %= 10;
        }
        while (m_used > 0 && m_limbs[m_used - 1] == 0)
            --m_used;
        return static_cast<unsigned>(remainder);
    }

    std::array<std::uint32_t, 12> m_limbs{};  // below 2^25 × 5^150 < 2^374; the lowest first
    std::size_t m_used = 1;
    std::array<char, 120> m_digits;
    std::size_t m_count = 0;
    std::int64_t m_exponent = 0;  // of the last digit
};

float NextFloatUp(float value) {
    return std::bit_cast<float>(std::bit_cast<std::uint32_t>(value) + 1);
}

}  // namespace

float detail::FloatNearHalfway(double halfway, std::string_view digits, std::int64_t exponent, bool beyond) {
    // Ties to even, as the conversion of the double does.
    const float even = static_cast<float>(halfway);
    const std::strong_ordering order = HalfwayDigits(halfway).CompareWith(digits, exponent, beyond);
    if (std::is_eq(order))
        return even;
    const float below = static_cast<double>(even) < halfway
                            ? even
                            : std::bit_cast<float>(std::bit_cast<std::uint32_t>(even) - 1);
    return std::is_lt(order) ? below : NextFloatUp(below);
}

float detail::FloatNearHalfway(double halfway, std::uint64_t significand, std::int64_t exponent) {
    std::array<char, std::numeric_limits<std::uint64_t>::digits10 + 1> digits;
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), significand).ptr;
    return FloatNearHalfway(halfway, {digits.data(), end}, exponent, false);
}

double detail::ScaleDecimalSlowly(std::uint64_t significand, std::int32_t exponent) {
    constexpr std::size_t kRoom = 24;  // for either number
    char text[2 * kRoom + 1];
    char* end = std::to_chars(text, text + kRoom, significand).ptr;
    *end++ = 'e';
    end = std::to_chars(end, end + kRoom, exponent).ptr;
    return NearestTo({text, end}, exponent > 0);
}

double AtodDigits(const std::uint8_t* digits, std::int32_t count, std::int32_t exponent) {
    if (!digits || count <= 0)
        return 0;
    const std::span significant(std::find_if(digits, digits + count, [](auto digit) { return digit != 0; }),
                                digits + count);

    if (significant.size() <= std::numeric_limits<std::uint64_t>::digits10) {
        std::uint64_t significand = 0;
        for (const std::uint8_t digit : significant)
            significand = significand * 10 + digit;
        return ScaleDecimal(significand, exponent);
    }

    std::string text;
    for (const std::uint8_t digit : significant)
        text += static_cast<char>('0' + digit);
    return NearestTo(text + 'e' + std::to_string(exponent), std::ssize(significant) + exponent > 0);
}

std::wstring_view SkipWhiteSpace(std::wstring_view text) {
    while (!text.empty() && IsWhiteSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

double DecimalDigits::Nearest(std::int64_t exponent) const {
    exponent += m_exponent;
    // The number lies between ten to `leading` and ten times that.
    const std::int64_t leading = exponent + m_count - 1;
    if (leading > kLargestExponent)
        return kInfinity;
    if (leading < kSmallestExponent)
        return 0;

    std::uint64_t significand = 0;
    if (!m_beyond && m_count <= std::numeric_limits<std::uint64_t>::digits10) {
        for (const char digit : std::span(m_digits).first(m_count))
            significand = significand * 10 + (digit - '0');
        return ScaleDecimal(significand, static_cast<std::int32_t>(exponent));
    }
    // A 1 behind the kept digits stands for those beyond. It changes no rounding: no double, and no point
    // halfway between two, lies strictly between the kept digits and the next number of as many digits.
    constexpr std::size_t kRoom = 24;  // for the exponent
    std::array<char, kKept + 1 + kRoom> text;
    char* end = std::copy_n(m_digits.begin(), m_count, text.begin());
    if (m_beyond) {
        *end++ = '1';
        --exponent;
    }
    *end++ = 'e';
    end = std::to_chars(end, text.end(), exponent).ptr;
    return NearestTo({text.data(), end}, leading > 0);
}

float DecimalDigits::NearestFloat(std::int64_t exponent) const {
    const double nearest = Nearest(exponent);
    if (!detail::IsHalfwayBetweenFloats(nearest))
        return static_cast<float>(nearest);
    return detail::FloatNearHalfway(nearest, {m_digits.data(), static_cast<std::size_t>(m_count)},
                                    m_exponent + exponent, m_beyond);
}

double WideStringToDouble(std::wstring_view text) {
    PlainText plain(text);
    return ReadDecimal(plain);
}

}  // namespace qo
