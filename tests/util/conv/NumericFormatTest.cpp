#include "util/file/INumericFormat.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "util/file/Encoding.h"

namespace qo::util::conv {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Tells 0.0 from -0.0.
std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// Digits in the padding show a batch that looks beyond its text.
template <class T>
T AsBatch(const INumericFormat& format, const std::string& text) {
    const std::string padded = text + std::string(INumericFormat::kBatchPadding, '7');
    const std::string_view view(padded.data(), text.size());
    T value{};
    format.ToNumbers({&view, 1}, &value);
    return value;
}

std::wstring Widen(const std::string& text) {
    std::wstring wide;
    file::DecodeAnsi(text, wide);
    return wide;
}

TEST(NumericFormat, ReadsTheLeadingNumber) {
    const std::pair<std::string, double> cases[] = {
        {"", 0.0},
        {"abc", 0.0},
        {"-", 0.0},
        {"-.", 0.0},
        {"-0", -0.0},
        {"NaN", 0.0},
        {"INF", 0.0},
        {" \t\r\n+12.5", 12.5},
        {"-.5", -0.5},
        {"5.", 5.0},
        {"12abc", 12.0},
        {"1.5\r", 1.5},
        {"1.2.3", 1.2},
        {"1,5", 1.0},
        {{"12\0"
          "3",
          4},
         12.0},
        {"1e+5", 1e5},
        {"1e 5", 1e5},
        {"1d5", 1e5},
        {"1D5", 1e5},
        {"1E-5x", 1e-5},
        {"1e", 1.0},
        {"1e400", kInfinity},
        {"-1e400", -kInfinity},
        {"1e-400", 0.0},
        {"0e400", 0.0},
        {"4.9e-324", 4.9e-324},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"999999999999999", 999999999999999.0},
        {"0.000000000000000000001234", 1.234e-21},
        // Above halfway between 2^53 and 2^53 + 2, and above halfway between 1 and the next double.
        {"9007199254740993.05", 0x1p53 + 2},
        {"1.00000000000000011102230246251565404236316680908203126", 1 + 0x1p-52},
        {"1" + std::string(70, '0'), 1e70},
        {"1." + std::string(60, '0') + "e5", 1e5},
        {std::string(70, ' ') + "12.5", 12.5},
    };
    const auto format = CreateNumericFormat();
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(Bits(format->ToDouble(Widen(text))), Bits(value)) << text;
        EXPECT_EQ(Bits(AsBatch<double>(*format, text)), Bits(value)) << text;
    }
}

TEST(NumericFormat, FollowsTheSymbols) {
    const struct {
        wchar_t point, thousands, exponent;
        std::wstring text;
        double value;
    } cases[] = {
        {L',', L'.', L'E', L"1.234,5", 1234.5},
        {L',', 0, L'e', L"1,5E3", 1500},
        {L',', 0, L'E', L"1.5", 1.5},
        {L',', L',', L'E', L"1,5", 15},
        {L'.', 0, L'X', L"2x3", 2000},
        {L'.', L'\x202F', L'E',
         L"1\x202F"
         L"000",
         1000},
        {L'\x066B', 0, L'E',
         L"1\x066B"
         L"5",
         1.5},
        {L'.', 0, L'E', L"5\x2030", 5},
        {L'.', 0, L'E',
         L"5\xFFFF"
         L"1",
         5},
        // Thousands separators cost nothing, however many.
        {L'.', L'\'', L'E', std::wstring(70, L'\'') + L"8", 8},
        {L',', L'.', L'E', L"9.007.199.254.740.993,05", 0x1p53 + 2},
    };
    for (const auto& c : cases) {
        const auto format = CreateNumericFormat();
        const std::uint64_t revision = format->GetRevision();
        format->SetDecimalPoint(c.point);
        format->SetThousandSeparator(c.thousands);
        format->SetExponentSeparator(c.exponent);
        EXPECT_EQ(format->ToDouble(c.text), c.value) << c.text;
        EXPECT_NE(format->GetRevision(), revision);
    }
}

TEST(NumericFormat, IntegersSaturateAndThenKeepTheirLowBits) {
    const auto format = CreateNumericFormat();
    const auto check = [&]<class T>(const std::string& text, T value) {
        EXPECT_EQ(format->ToNumber<T>(Widen(text)), value) << text;
        EXPECT_EQ(AsBatch<T>(*format, text), value) << text;
    };
    check(" -12.9", std::int32_t{-12});
    check("1e3", std::int32_t{1});
    check("+-1", std::int32_t{0});
    check("70000", std::int16_t{4464});
    check("300", std::uint8_t{44});
    check("4294967296", std::int16_t{-1});
    check("2147483648", std::int32_t{INT32_MAX});
    check("-2147483649", std::int32_t{INT32_MIN});
    check("-1", std::uint32_t{UINT32_MAX});
    check("4000000000", std::uint32_t{4000000000});
    check("9007199254740993", std::int64_t{9007199254740993});
    check("99999999999999999999999", std::int64_t{INT64_MAX});
    check("-9223372036854775808", std::int64_t{INT64_MIN});
    EXPECT_EQ(format->ToInt32(L"3000000000"), INT32_MAX);
}

TEST(NumericFormat, DelimitedFormsStopAtABlankAndIgnoreTheSymbols) {
    const auto format = CreateNumericFormat();
    format->SetDecimalPoint(L',');
    const wchar_t* end = nullptr;
    EXPECT_EQ(format->ToDouble(L"1,5\t2", &end), 1);
    EXPECT_STREQ(end, L"\t2");
    EXPECT_EQ(format->ToInt32(L" 12", &end), 0);
    EXPECT_STREQ(end, L" 12");
    EXPECT_TRUE(std::isnan(format->ToDouble(L"NaN 1", nullptr)));
    EXPECT_EQ(format->ToDouble(L"INF", nullptr), kInfinity);
    EXPECT_EQ(format->ToDouble(L"-INF", nullptr), -kInfinity);
    EXPECT_EQ(format->ToDouble(L"inf", nullptr), 0);
    EXPECT_EQ(format->ToUInt32(L"4294967297", nullptr), 1u);
    EXPECT_EQ(format->ToUInt64(L"18446744073709551615", nullptr), UINT64_MAX);
}

TEST(NumericFormat, GivesTheNearestDouble) {
    std::mt19937_64 random(1);
    const auto format = CreateNumericFormat();
    for (int round = 0; round < 20'000; ++round) {
        // Mostly as many digits as the short way takes, some more, and a few beyond all that decide.
        const std::size_t digits = round % 4    ? 1 + random() % 17
                                   : round % 20 ? 18 + random() % 30
                                                : random() % 900;
        std::string text;
        while (text.size() < digits)
            text += std::to_string(random());
        text.resize(digits);
        text.insert(random() % (text.size() + 1), ".");
        if (random() % 2)
            text += "e" + std::to_string(static_cast<int>(random() % 700) - 350);
        double nearest = 0;
        if (std::from_chars(text.data(), text.data() + text.size(), nearest).ec != std::errc())
            continue;  // beyond the range of doubles
        ASSERT_EQ(format->ToDouble(Widen(text)), nearest) << text;
        ASSERT_EQ(AsBatch<double>(*format, text), nearest) << text;
    }
}

TEST(NumericFormat, BatchesGiveWhatSingleTextsGive) {
    std::mt19937 random(2);
    const auto pick = [&](const auto& choices) { return choices[random() % std::size(choices)]; };
    const std::string_view others("..,,-+ eEdx'\xA0\xB7\r\0", 16);
    // One format throughout, so that nothing may outlive a change of symbols.
    const auto format = CreateNumericFormat();
    for (int settings = 0; settings < 300; ++settings) {
        format->SetDecimalPoint(
            pick(std::wstring_view(L"...,,,\xB7"
                                   L"e5-\0",
                                   11)));
        format->SetThousandSeparator(
            pick(std::wstring_view(L"\0\0\0\0.,' \xA0"
                                   L"0",
                                   10)));
        format->SetExponentSeparator(pick(std::wstring_view(L"EEEEx.+1")));

        std::vector<std::string> texts(300);
        std::string all;
        for (std::string& text : texts) {
            text.assign(random() % 4 ? 0 : random() % 80, ' ');
            for (auto length = random() % 20; length > 0; --length)
                text += random() % 4 ? static_cast<char>('0' + random() % 10) : pick(others);
            all += text;
        }
        all.append(INumericFormat::kBatchPadding, '7');
        std::vector<std::string_view> views;
        for (const char* next = all.data(); const std::string& text : texts)
            views.emplace_back(std::exchange(next, next + text.size()), text.size());

        std::vector<double> doubles(texts.size());
        std::vector<std::int64_t> integers(texts.size());
        format->ToNumbers(views, doubles.data());
        format->ToNumbers(views, integers.data());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            ASSERT_EQ(Bits(doubles[i]), Bits(format->ToDouble(Widen(texts[i]))))
                << settings << ": " << texts[i];
            ASSERT_EQ(integers[i], format->ToInt64(Widen(texts[i]))) << settings << ": " << texts[i];
        }
    }
}

}  // namespace
}  // namespace qo::util::conv
