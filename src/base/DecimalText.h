#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qo {

// The double nearest to the integer formed by `digits` (values 0 to 9) times ten to `exponent`, ties to even.
// Overflow gives infinity; underflow, and no digits, give 0.
double AtodDigits(const std::uint8_t* digits, std::int32_t count, std::int32_t exponent);

namespace detail {
double ScaleDecimalSlowly(std::uint64_t significand, std::int32_t exponent);
}

// The same for digits that are already gathered in an integer; fit for a loop over values.
inline double ScaleDecimal(std::uint64_t significand, std::int32_t exponent) {
    // These are exact, and so is an integer up to 2^53, so one operation on the two rounds correctly.
    static constexpr std::array kPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::int32_t kLargestPower = kPowersOfTen.size() - 1;
    constexpr std::uint64_t kLargestExact = std::uint64_t{1} << 53;

    if (significand > kLargestExact || exponent < -kLargestPower || exponent > kLargestPower)
        return detail::ScaleDecimalSlowly(significand, exponent);
    const auto value = static_cast<double>(static_cast<std::int64_t>(significand));
    return exponent < 0 ? value / kPowersOfTen[-exponent] : value * kPowersOfTen[exponent];
}

// The text without the blanks, tabs and line ends that may stand before a number.
std::wstring_view SkipWhiteSpace(std::wstring_view text);

// Reads the number at the start of the text, whatever the locale: white space, a sign, digits with a point,
// an exponent after e or d. Digits beyond the 17th significant one are dropped; a text without digits is 0.
double WideStringToDouble(std::wstring_view text);

}  // namespace qo
