/*
 * Compares conversions from decimal digits to double with expected values that lie on or next to a
 * rounding border. There are three entries to test: an array of digit values with an exponent, an
 * integer with an exponent, and wide text. FromDigits prepares input for the first, and
 * HalfOfTheSmallest computes the digits of an exact tie for the last. Ties are expected to go to
 * the neighbour with the even significand.
 */
#include "base/DecimalText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace qo {
namespace {

using Limits = std::numeric_limits<double>;

// AtodDigits takes digit values, not characters, so '7' is passed as 7, and text must hold nothing
// but digits. The number meant is the digits times ten to the exponent: "1" with 23 is 1e23.
double FromDigits(std::string_view text, std::int32_t exponent) {
    std::vector<std::uint8_t> digits;
    for (const char digit : text)
        digits.push_back(static_cast<std::uint8_t>(digit - '0'));
    return AtodDigits(digits.data(), static_cast<std::int32_t>(digits.size()), exponent);
}

TEST(AtodDigits, GivesTheNearestDouble) {
    // 9007199254740993 is 2^53 + 1, a tie that goes down to the even 2^53, while the tie at 2^53 +
    // 3 goes up to 2^53 + 4. The inputs for exponent -340 lie just above and just below half of
    // the smallest double, so one gives that double and the other 0.
    const struct {
        const char* digits;
        std::int32_t exponent;
        double expected;
    } cases[] = {
        {"", 5, 0},
        {"000", 400, 0},
        {"1", 23, 1e23},
        {"9007199254740993", 0, 9007199254740992.0},
        {"9007199254740995", 0, 9007199254740996.0},
        {"9007199254740993000000000001", -12, 9007199254740994.0},
        {"18446744073709551617", 0, 0x1p64},
        {"17976931348623158", 292, Limits::max()},
        {"17976931348623159", 292, Limits::infinity()},
        {"22250738585072012", -324, Limits::min()},
        {"24703282292062328", -340, Limits::denorm_min()},
        {"24703282292062327", -340, 0},
        {"1", INT32_MAX, Limits::infinity()},
        {"1", INT32_MIN, 0},
    };
    for (const auto& [digits, exponent, expected] : cases)
        EXPECT_EQ(FromDigits(digits, exponent), expected) << digits << "e" << exponent;
    // 400 ones with exponent -1 are about 1.1e398, far beyond the largest double.
    EXPECT_EQ(FromDigits(std::string(400, '1'), -1), Limits::infinity());
}

TEST(ScaleDecimal, TheShortWayAgreesWithTheLibrary) {
    // The fixed seed gives the same numbers on every run, so a failure can be repeated.
    std::mt19937_64 random(1);
    for (int i = 0; i < 50000; ++i) {
        // The shift varies the length: i = 0 keeps all 64 bits, and i = 63 leaves just 0 or 1.
        const std::uint64_t significand = random() >> (i % 64);
        // The remainder 0 to 50 less 25 gives exponents from -25 to 25.
        const int exponent = static_cast<int>(random() % 51) - 25;
        const std::string text = std::to_string(significand) + 'e' + std::to_string(exponent);
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(ScaleDecimal(significand, exponent), expected) << text;
    }
}

TEST(WideStringToDouble, ReadsTheNumberAtTheStart) {
    // Reading stops at the first character that does not fit, so "1.2.3" is 1.2 and "2.5e+" is
    // 2.5. An exponent has to be weighed together with the zeros before it is judged: 99 zeros and
    // a 1 after the point are 1e-100, and with e340 that makes 1e240, although 340 alone is out of
    // range.
    const std::pair<std::wstring, double> cases[] = {
        {L" \t\r\n+01.30", 1.3},
        {L"1,3", 1},
        {L"1.2.3", 1.2},
        {L"-.005", -0.005},
        {L"2.5d1", 25},
        {L"2.5E 1", 25},
        {L"2.5e-1", 0.25},
        {L"2.5e+", 2.5},
        {L"", 0},
        {L"-x", 0},
        {L"-0e5", -0.0},
        {L"1e309", Limits::infinity()},
        {L"-1e-341", -0.0},
        {L"1e99999999999999999999", Limits::infinity()},
        // Halfway between 2^53 and 2^53 + 2, and then above it.
        {L"9007199254740993", 0x1p53},
        {L"9007199254740993.000000000000000000001", 0x1p53 + 2},
        // Just below halfway between two doubles, and then above it.
        {L"100000000000000000000000", 0x1.52d02c7e14af6p76},
        {L"100000000000000000000000.5", 0x1.52d02c7e14af7p76},
        {L"0." + std::wstring(99, L'0') + L"1e340", 1e240},
        {L"0." + std::wstring(999, L'0') + L"1e1308", 1e308},
        {L"1" + std::wstring(1000, L'0') + L"e-1308", 1e-308},
    };
    // The bits are compared because == holds for 0.0 and -0.0 alike, and "-0e5" must keep its sign
    // while "-x" must not.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(WideStringToDouble(text)),
                  std::bit_cast<std::uint64_t>(expected))
            << text;
}

// The decimal digits of 5^1075: times ten to -1075, the number halfway between 0 and the smallest double.
std::wstring HalfOfTheSmallest() {
    std::vector<int> digits = {1};  // the lowest first
    for (int factor = 0; factor < 1075; ++factor) {
        // Multiplies by five from the lowest digit up. From 25, stored as 5 and 2: 5 * 5 leaves 5
        // and carries 2, then 2 * 5 + 2 leaves 2 and carries 1, which is appended to give 125.
        int carry = 0;
        for (int& digit : digits) {
            carry += digit * 5;
            digit = carry % 10;
            carry /= 10;
        }
        // A digit adds at most 45 and the carry at most 4, so the carry never exceeds 4 and fits
        // one digit.
        if (carry)
            digits.push_back(carry);
    }
    std::wstring text;
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit)
        text += static_cast<wchar_t>(L'0' + *digit);
    return text;
}

TEST(WideStringToDouble, EveryDigitCanDecideTheRounding) {
    const std::wstring half = HalfOfTheSmallest();
    const std::wstring zeros(200, L'0');
    // Guards the generator, because the exponents and zero counts below are worked out for 752
    // digits.
    ASSERT_EQ(half.size(), 752u);
    // The exact half rounds to 0, and a single 1 behind it, even after 200 zeros, must tip it to
    // the smallest double. Every appended digit lowers the exponent by one to keep the value: 201
    // digits turn -1075 into -1276. The later rows do the same with 1 + 2^-53 and 3 + 2^-52, which
    // are ties too.
    const std::pair<std::wstring, double> cases[] = {
        {half + L"e-1075", 0},
        {half + L"1e-1076", Limits::denorm_min()},
        {half + zeros + L"1e-1276", Limits::denorm_min()},
        {half + zeros + L"e-1275", 0},
        {L"0." + std::wstring(323, L'0') + half + zeros + L"1", Limits::denorm_min()},
        {L"0." + std::wstring(323, L'0') + half, 0},
        {L"1.00000000000000011102230246251565404236316680908203125" + zeros, 1},
        {L"1.00000000000000011102230246251565404236316680908203125" + zeros + L"1", 1 + 0x1p-52},
        {L"3.0000000000000002220446049250313080847263336181640625" + zeros, 3},
        {L"3.0000000000000002220446049250313080847263336181640625" + zeros + L"1", 3 + 0x1p-51},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(WideStringToDouble(text), expected) << text.substr(0, 20) << " .. " << text.size();
}

}  // namespace
}  // namespace qo
