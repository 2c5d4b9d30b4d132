#include "base/DecimalText.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <span>
#include <string>

namespace qo {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr int kKeptDigits = 17;
constexpr std::int64_t kLargestWrittenExponent = 340;
constexpr std::int64_t kLargestExponent = std::numeric_limits<double>::max_exponent10;

// `text` is digits, "e" and an exponent. The library reports overflow and underflow alike, so the caller
// says on which side of 1 the number lies.
double Nearest(std::string_view text, bool isLarge) {
    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc())
        return value;
    return isLarge ? kInfinity : 0;
}

// Takes the first character off the text if it is one of `set`.
template <class... Characters>
bool Take(std::wstring_view& text, Characters... set) {
    const bool found = !text.empty() && ((text.front() == set) || ...);
    if (found)
        text.remove_prefix(1);
    return found;
}

std::optional<unsigned> TakeDigit(std::wstring_view& text) {
    if (text.empty() || text.front() < L'0' || text.front() > L'9')
        return std::nullopt;
    const unsigned digit = text.front() - L'0';
    text.remove_prefix(1);
    return digit;
}

struct Decimal {
    std::uint64_t significand = 0;
    std::int64_t exponent = 0;
    bool hasDigits = false;
};

Decimal TakeDecimal(std::wstring_view& text) {
    Decimal number;
    int kept = 0;
    const auto takeDigits = [&](int exponentOfKept) {
        while (const auto digit = TakeDigit(text)) {
            number.hasDigits = true;
            if (kept == kKeptDigits) {
                number.exponent += exponentOfKept + 1;
                continue;
            }
            number.significand = number.significand * 10 + *digit;
            number.exponent += exponentOfKept;
            kept += number.significand != 0;
        }
    };
    takeDigits(0);
    if (Take(text, L'.'))
        takeDigits(-1);
    return number;
}

// A written exponent that is out of all range decides alone.
std::int64_t AddWrittenExponent(std::int64_t exponent, std::wstring_view text) {
    if (!Take(text, L'e', L'E', L'd', L'D'))
        return exponent;
    const std::int64_t sign = text.starts_with(L'-') ? -1 : 1;
    Take(text, L'+', L'-', L' ');
    std::int64_t written = 0;
    while (const auto digit = TakeDigit(text)) {
        written = written * 10 + *digit;
        if (written > kLargestWrittenExponent)
            return sign * written;
    }
    return exponent + sign * written;
}

}  // namespace

double detail::ScaleDecimalSlowly(std::uint64_t significand, std::int32_t exponent) {
    constexpr std::size_t kRoom = 24;  // for either number
    char text[2 * kRoom + 1];
    char* end = std::to_chars(text, text + kRoom, significand).ptr;
    *end++ = 'e';
    end = std::to_chars(end, end + kRoom, exponent).ptr;
    return Nearest({text, end}, exponent > 0);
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
    return Nearest(text + 'e' + std::to_string(exponent), std::ssize(significant) + exponent > 0);
}

std::wstring_view SkipWhiteSpace(std::wstring_view text) {
    while (Take(text, L' ', L'\t', L'\n', L'\v', L'\f', L'\r')) {
    }
    return text;
}

double WideStringToDouble(std::wstring_view text) {
    text = SkipWhiteSpace(text);
    const double sign = text.starts_with(L'-') ? -1 : 1;
    Take(text, L'+', L'-');

    const Decimal number = TakeDecimal(text);
    if (number.significand == 0)
        return number.hasDigits ? sign * 0.0 : 0.0;

    const std::int64_t exponent = AddWrittenExponent(number.exponent, text);
    if (exponent < -kLargestWrittenExponent)
        return sign * 0.0;
    if (exponent > kLargestExponent)
        return sign * kInfinity;
    return sign * ScaleDecimal(number.significand, static_cast<std::int32_t>(exponent));
}

}  // namespace qo
