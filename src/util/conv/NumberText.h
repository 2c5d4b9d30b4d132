#pragma once

#include <algorithm>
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

// Reads an integer: white space, a sign and digits. `Text` is as for ReadDecimal, and learns as it does where
// the number ends.
template <class Text>
Integer ReadInteger(Text& text) {
    while (IsWhiteSpace(text.Peek()))
        text.Next();
    Integer number{.negative = text.Peek() == L'-'};
    if (number.negative || text.Peek() == L'+')
        text.Next();
    for (wchar_t character = text.Peek(); IsDigit(character); character = text.Peek()) {
        const unsigned digit = character - L'0';
        number.magnitude =
            number.magnitude > (UINT64_MAX - digit) / 10 ? UINT64_MAX : number.magnitude * 10 + digit;
        text.Next();
        MarkEndOfNumber(text);
    }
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
