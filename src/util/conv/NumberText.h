#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>

#include "base/DecimalText.h"

// The number at the start of a text in the notation of the C language, whatever the locale and however long
// the text. White space before it and anything behind it are ignored, and a text without a number gives 0.
namespace qo::util::conv {

constexpr bool IsDigit(wchar_t character) noexcept {
    return character >= L'0' && character <= L'9';
}

// An integer whose magnitude saturates at 2^64 - 1.
struct Integer {
    bool negative = false;
    std::uint64_t magnitude = 0;

    // Saturates a signed type; a negative number wraps in an unsigned one.
    template <class T>
    T To() const {
        if constexpr (std::is_unsigned_v<T>) {
            return static_cast<T>(negative ? 0 - magnitude : magnitude);
        } else {
            constexpr std::uint64_t kLargest = std::numeric_limits<T>::max();
            return static_cast<T>(negative ? 0 - std::min(magnitude, kLargest + 1)
                                           : std::min(magnitude, kLargest));
        }
    }
};

// The powers of ten that a 64-bit unsigned integer holds, from 10^0 on.
inline constexpr auto kWholePowersOfTen = [] {
    std::array<std::uint64_t, std::numeric_limits<std::uint64_t>::digits10 + 1> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

// The digits of a decimal number that decide its integer part, and where its point stands among them.
class IntegerDigits {
public:
    void AddBeforePoint(unsigned digit) noexcept {
        if (Add(digit))
            ++m_point;
    }
    void AddAfterPoint(unsigned digit) noexcept {
        if (!Add(digit))
            --m_point;
    }

    // The digits times ten to `exponent`, cut toward zero, with the magnitude saturated as Integer's.
    std::uint64_t IntegerPart(std::int64_t exponent) const noexcept {
        const std::int64_t whole = m_point + exponent;  // digits before the point
        if (m_count == 0 || whole <= 0)
            return 0;
        const std::int64_t kept = std::min(m_count, kHeadDigits);
        if (whole <= kept)
            return whole == kept ? m_head : m_head / kWholePowersOfTen[kept - whole];
        if (whole > kHeadDigits + 1)
            return kLargest;
        std::uint64_t magnitude = m_head;
        for (std::int64_t place = kept; place < whole; ++place) {
            const unsigned digit = place < m_count ? m_last : 0;
            if (magnitude > (kLargest - digit) / 10)
                return kLargest;
            magnitude = magnitude * 10 + digit;
        }
        return magnitude;
    }

private:
    static constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    // The largest magnitude has one digit more than these.
    static constexpr std::int64_t kHeadDigits = std::numeric_limits<std::uint64_t>::digits10;
    // Whether the digit is significant, that is not a zero before all others.
    bool Add(unsigned digit) noexcept {
        if (m_count == 0 && digit == 0)
            return false;
        if (m_count < kHeadDigits)
            m_head = m_head * 10 + digit;
        else if (m_count == kHeadDigits)
            m_last = digit;
        m_count += m_count <= kHeadDigits;
        return true;
    }

    std::uint64_t m_head = 0;  // the first kHeadDigits significant digits
    unsigned m_last = 0;       // and the one behind them
    std::int64_t m_count = 0;  // of significant digits, up to kHeadDigits + 1
    std::int64_t m_point = 0;  // the number is 0.DIGITS times ten to this
};

// Reads an integer: white space, a sign and digits, and the number that they begin as ReadDecimal reads it,
// cut toward zero. Files write counts as floats too ("1.2e+03"), and such a number means what it spells, the
// same as its digits written out; a point without an exponent behind it only ends the integer ("2.5" is 2).
// `Text` is as for ReadDecimal, and learns where the integer ends: behind the digits before the point, or
// behind the exponent when one follows.
template <class Text>
Integer ReadInteger(Text& text) {
    while (IsWhiteSpace(text.Peek()))
        text.Next();
    Integer number{.negative = text.Peek() == L'-'};
    if (number.negative || text.Peek() == L'+')
        text.Next();
    IntegerDigits digits;
    bool hasDigits = false;
    for (wchar_t character = text.Peek(); IsDigit(character); character = text.Peek()) {
        digits.AddBeforePoint(character - L'0');
        hasDigits = true;
        text.Next();
        MarkEndOfNumber(text);
    }
    if (text.Peek() == L'.') {
        text.Next();
        for (wchar_t character = text.Peek(); IsDigit(character); character = text.Peek()) {
            digits.AddAfterPoint(character - L'0');
            hasDigits = true;
            text.Next();
        }
    }
    // As for a float, an exponent follows digits only.
    number.magnitude = digits.IntegerPart(hasDigits ? ReadExponent(text) : 0);
    return number;
}

// The characters of a text as they are, which counts how many of them the number read from it takes.
class MeasuredText {
public:
    explicit MeasuredText(std::wstring_view text) : m_text(text) {}
    wchar_t Peek() const { return m_read < m_text.size() ? m_text[m_read] : 0; }
    void Next() { ++m_read; }
    void MarkEndOfNumber() { m_numberLength = m_read; }

    // 0 when the text starts with no number.
    std::size_t NumberLength() const { return m_numberLength; }

private:
    std::wstring_view m_text;
    std::size_t m_read = 0;
    std::size_t m_numberLength = 0;
};

}  // namespace qo::util::conv
