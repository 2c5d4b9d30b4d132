#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>

namespace qo {

// The double nearest to the integer formed by `digits` (values 0 to 9) times ten to `exponent`, ties to even.
// Overflow gives infinity; underflow, and no digits, give 0.
double AtodDigits(const std::uint8_t* digits, std::int32_t count, std::int32_t exponent);

namespace detail {
double ScaleDecimalSlowly(std::uint64_t significand, std::int32_t exponent);
}  // namespace detail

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

namespace detail {
// Whether a positive double lies halfway between two floats, or between the largest float and 2^128. A number
// and its nearest double round to the same float unless the double is such a point: every such point is a
// double, so none lies between the two.
inline bool IsHalfwayBetweenFloats(double magnitude) {
    using Float = std::numeric_limits<float>;
    // The bits of a double's significand that a float's lacks, and the first of them alone.
    constexpr int kLackedBits = std::numeric_limits<double>::digits - Float::digits;
    constexpr std::uint64_t kLacked = (std::uint64_t{1} << kLackedBits) - 1;
    constexpr std::uint64_t kHalf = std::uint64_t{1} << (kLackedBits - 1);
    constexpr double kBeyondTheLargest = 0x1p128;
    if (magnitude >= Float::min())
        return magnitude < kBeyondTheLargest && (std::bit_cast<std::uint64_t>(magnitude) & kLacked) == kHalf;
    // Below, floats are the multiples of the smallest one.
    const double halves = magnitude * (2 / double{Float::denorm_min()});
    const auto whole = static_cast<std::uint64_t>(halves);
    return whole == halves && whole % 2 == 1;
}

// The float nearest to digits × 10^exponent where `halfway`, the double nearest to it, lies halfway between
// two floats. `digits` are the significant ones; `beyond` says that digits which are not all 0 follow them.
float FloatNearHalfway(double halfway, std::string_view digits, std::int64_t exponent, bool beyond);
float FloatNearHalfway(double halfway, std::uint64_t significand, std::int64_t exponent);
}  // namespace detail

// The float nearest to the significand times ten to the exponent, ties to even. Mostly this takes one double
// operation, whose result, being no point halfway between two floats, rounds to the right float.
inline float ScaleDecimalToFloat(std::uint64_t significand, std::int32_t exponent) {
    const double nearest = ScaleDecimal(significand, exponent);
    return detail::IsHalfwayBetweenFloats(nearest) ? detail::FloatNearHalfway(nearest, significand, exponent)
                                                   : static_cast<float>(nearest);
}

// The text without the blanks, tabs and line ends that may stand before a number.
std::wstring_view SkipWhiteSpace(std::wstring_view text);

constexpr bool IsWhiteSpace(wchar_t character) noexcept {
    return character == L' ' || (character >= L'\t' && character <= L'\r');
}

// The significant digits of a decimal number, as many as decide the nearest double or float. Of the digits
// beyond those, only whether one is not 0 matters, and that is kept. Fills no memory but its own.
class DecimalDigits {
public:
    void AddBeforePoint(unsigned digit) noexcept { Add(digit, 0); }
    void AddAfterPoint(unsigned digit) noexcept { Add(digit, -1); }

    bool IsZero() const noexcept { return m_count == 0; }

    // The double nearest to the digits times ten to `exponent`, ties to even; beyond the range of doubles,
    // infinity or 0.
    double Nearest(std::int64_t exponent) const;
    // The same for a float, rounded once.
    float NearestFloat(std::int64_t exponent) const;

private:
    // More than the at most 767 significant digits of a double or of a point halfway between two.
    static constexpr std::int32_t kKept = 800;

    void Add(unsigned digit, std::int64_t exponentOfDigit) noexcept {
        if (m_count == kKept) {
            m_beyond |= digit != 0;
            m_exponent += exponentOfDigit + 1;
            return;
        }
        m_exponent += exponentOfDigit;
        if (m_count > 0 || digit != 0)
            m_digits[m_count++] = static_cast<char>('0' + digit);
    }

    std::array<char, kKept> m_digits;  // the first m_count hold digits
    std::int32_t m_count = 0;
    std::int64_t m_exponent = 0;  // of the last digit kept
    bool m_beyond = false;
};

// Tells a text that the number read from it so far ends where it stands, if the text wants to know.
template <class Text>
void MarkEndOfNumber(Text& text) {
    if constexpr (requires { text.MarkEndOfNumber(); })
        text.MarkEndOfNumber();
}

// Reads the exponent that may follow the digits of a number: after e or d in either case, a sign or a blank
// (which means plus), and digits; the number's end moves behind them. A marker without digits behind it is no
// part of the number, and its exponent is 0. `Text` is as for ReadDecimal.
template <class Text>
std::int64_t ReadExponent(Text& text) {
    const wchar_t marker = text.Peek();
    if (marker != L'e' && marker != L'E' && marker != L'd' && marker != L'D')
        return 0;
    text.Next();
    const bool negative = text.Peek() == L'-';
    if (negative || text.Peek() == L'+' || text.Peek() == L' ')
        text.Next();
    // Far beyond any number's range, and far below an overflow, whatever the length of the digits.
    constexpr std::int64_t kLargeExponent = std::int64_t{1} << 48;
    std::int64_t exponent = 0;
    for (wchar_t character = text.Peek(); character >= L'0' && character <= L'9'; character = text.Peek()) {
        exponent = std::min(exponent * 10 + (character - L'0'), kLargeExponent);
        text.Next();
        MarkEndOfNumber(text);
    }
    return negative ? -exponent : exponent;
}

// Reads the number at the start of a text, whatever the locale and however long: white space, a sign, digits
// with a point, an exponent after e or d, and gives the nearest double or float; a text without digits is 0.
// `Text` gives its characters by Peek, which is 0 at the end, and moves on by Next, called only while Peek
// is not 0. A `Text` with a member MarkEndOfNumber() learns where the number ends: behind its last digit, or
// behind the point that follows it. An exponent marker without digits behind it is no part of the number.
template <class Real = double, class Text>
Real ReadDecimal(Text& text) {
    while (IsWhiteSpace(text.Peek()))
        text.Next();
    const bool negative = text.Peek() == L'-';
    if (negative || text.Peek() == L'+')
        text.Next();

    DecimalDigits digits;
    bool hasDigits = false;
    const auto takeDigits = [&](void (DecimalDigits::*add)(unsigned)) {
        for (wchar_t character = text.Peek(); character >= L'0' && character <= L'9';
             character = text.Peek()) {
            (digits.*add)(character - L'0');
            hasDigits = true;
            text.Next();
        }
    };
    takeDigits(&DecimalDigits::AddBeforePoint);
    if (text.Peek() == L'.') {
        text.Next();
        takeDigits(&DecimalDigits::AddAfterPoint);
    }
    if (!hasDigits)
        return 0;
    MarkEndOfNumber(text);

    const std::int64_t exponent = ReadExponent(text);
    const Real sign = negative ? -1 : 1;
    if (digits.IsZero())
        return sign * Real{0};
    if constexpr (std::is_same_v<Real, float>)
        return sign * digits.NearestFloat(exponent);
    else
        return sign * digits.Nearest(exponent);
}

// The characters of a text as they are, for readers such as ReadDecimal.
class PlainText {
public:
    explicit PlainText(std::wstring_view text) : m_text(text) {}
    wchar_t Peek() const { return m_text.empty() ? 0 : m_text.front(); }
    void Next() { m_text.remove_prefix(1); }

private:
    std::wstring_view m_text;
};

// ReadDecimal on a text as it is.
double WideStringToDouble(std::wstring_view text);

}  // namespace qo
