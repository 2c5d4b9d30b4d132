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

double FromDigits(std::string_view text, std::int32_t exponent) {
    std::vector<std::uint8_t> digits;
    for (const char digit : text)
        digits.push_back(static_cast<std::uint8_t>(digit - '0'));
    return AtodDigits(digits.data(), static_cast<std::int32_t>(digits.size()), exponent);
}

TEST(AtodDigits, GivesTheNearestDouble) {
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
    EXPECT_EQ(FromDigits(std::string(400, '1'), -1), Limits::infinity());
}

TEST(ScaleDecimal, TheShortWayAgreesWithTheLibrary) {
    std::mt19937_64 random(1);
    for (int i = 0; i < 50000; ++i) {
        const std::uint64_t significand = random() >> (i % 64);
        const int exponent = static_cast<int>(random() % 51) - 25;
        const std::string text = std::to_string(significand) + 'e' + std::to_string(exponent);
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(ScaleDecimal(significand, exponent), expected) << text;
    }
}

TEST(WideStringToDouble, ReadsTheNumberAtTheStart) {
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
        // The 18th digit would break the tie, but it is dropped.
        {L"9007199254740993.09", 9007199254740992.0},
        {L"100000000000000000000000.5", 1e23},
        {L"0." + std::wstring(99, L'0') + L"1e340", 1e240},
        {L"0." + std::wstring(99, L'0') + L"1e341", Limits::infinity()},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(WideStringToDouble(text)),
                  std::bit_cast<std::uint64_t>(expected))
            << text;
}

}  // namespace
}  // namespace qo
