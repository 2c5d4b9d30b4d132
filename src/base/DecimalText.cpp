#include "base/DecimalText.h"

#include <algorithm>
#include <charconv>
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

}  // namespace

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

double WideStringToDouble(std::wstring_view text) {
    PlainText plain(text);
    return ReadDecimal(plain);
}

}  // namespace qo
