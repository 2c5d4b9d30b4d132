/*
 * Parses decimal integers in two steps: one shared scan gives a sign and a saturated 64-bit
 * magnitude, which the entry points then fit to their result type.
 */
#include "util/conv/NumberText.h"

#include <algorithm>
#include <limits>

namespace qo::util::conv {
namespace {

struct Integer {
    bool negative = false;
    std::uint64_t magnitude = 0;  // saturated
};

Integer ParseInteger(std::wstring_view text) {
    text = SkipWhiteSpace(text);
    Integer number{.negative = text.starts_with(L'-')};
    if (number.negative || text.starts_with(L'+'))
        text.remove_prefix(1);
    for (const wchar_t character : text) {
        if (!IsDigit(character))
            break;
        const unsigned digit = character - L'0';
        // Tests before multiplying, so nothing wraps; once at UINT64_MAX, the magnitude stays
        // there for all further digits.
        number.magnitude =
            number.magnitude > (UINT64_MAX - digit) / 10 ? UINT64_MAX : number.magnitude * 10 + digit;
    }
    return number;
}

template <class T>
T ParseSigned(std::wstring_view text) {
    constexpr std::uint64_t kLargest = std::numeric_limits<T>::max();
    const Integer number = ParseInteger(text);
    // The negative range reaches one further: for 32 bits, "-3000000000" is cut to 2147483648 and
    // gives -2147483648, while "3000000000" gives 2147483647.
    return static_cast<T>(number.negative ? 0 - std::min(number.magnitude, kLargest + 1)
                                          : std::min(number.magnitude, kLargest));
}

}  // namespace

std::int32_t ParseInt32(std::wstring_view text) {
    return ParseSigned<std::int32_t>(text);
}

std::int64_t ParseInt64(std::wstring_view text) {
    return ParseSigned<std::int64_t>(text);
}

std::uint64_t ParseUInt64(std::wstring_view text) {
    const Integer number = ParseInteger(text);
    // A minus sign wraps modulo 2^64, so "-1" gives UINT64_MAX.
    return number.negative ? 0 - number.magnitude : number.magnitude;
}

}  // namespace qo::util::conv
