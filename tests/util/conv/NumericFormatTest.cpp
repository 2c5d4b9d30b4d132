#include "util/file/INumericFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <compare>
#include <random>
#include <string>
#include <vector>

#include "util/file/Encoding.h"

namespace qo::util::conv {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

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
        {"NaN", kNaN},
        {" -nan\r", -kNaN},
        {"+INF", kInfinity},
        {"-Infinity ", -kInfinity},
        {"iNfInItY", kInfinity},
        {"nanx", 0.0},
        {"nan 1", 0.0},
        {"infinit", 0.0},
        {"ninf", 0.0},
        {"- inf", 0.0},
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

// What other writers put for a number that is no finite one reads as a binary NaN or infinity of its type,
// sign and all, in every counted form and under any symbols; an integer is 0, and ReadNonFiniteWord tells
// it. A word is read as it is written: a thousands separator inside it makes none.
TEST(NumericFormat, ReadsTheWordsForNoFiniteNumberInEveryForm) {
    const struct {
        wchar_t point, thousands;
        std::string text;
        double value;  // 0 for a text that is no such word
    } cases[] = {
        {L'.', 0, "nan", kNaN},
        {L'.', 0, "\t-NaN ", -kNaN},
        {L',', L'.', "-inf", -kInfinity},
        {L',', L' ', " Infinity ", kInfinity},
        {L',', L'.', "i.n.f", 0},
        {L',', L'.', "inf.", 0},
        {L'.', L' ', "n an", 0},
        {L'.', 0, "Info", 0},
        {L'.', 0, "Nancy", 0},
        {L'.', 0, "n/a", 0},
        {L'.', 0, "-", 0},
    };
    for (const auto& c : cases) {
        const auto format = CreateNumericFormat();
        format->SetDecimalPoint(c.point);
        format->SetThousandSeparator(c.thousands);
        const std::wstring wide = Widen(c.text);
        const auto floatBits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
        EXPECT_EQ(Bits(format->ToDouble(wide)), Bits(c.value)) << c.text;
        EXPECT_EQ(Bits(AsBatch<double>(*format, c.text)), Bits(c.value)) << c.text;
        EXPECT_EQ(floatBits(format->ToFloat(wide)), floatBits(static_cast<float>(c.value))) << c.text;
        EXPECT_EQ(floatBits(AsBatch<float>(*format, c.text)), floatBits(static_cast<float>(c.value)))
            << c.text;
        EXPECT_EQ(format->ToInt64(wide), 0) << c.text;
        EXPECT_EQ(AsBatch<std::int64_t>(*format, c.text), 0) << c.text;
        EXPECT_EQ(ReadNonFiniteWord<double>(std::wstring_view(wide), {}).has_value(), c.value != 0) << c.text;
        EXPECT_EQ(ReadNonFiniteWord<double>(std::string_view(c.text), {}).has_value(), c.value != 0)
            << c.text;
    }
}

// Blanks, tabs, line ends and trim characters may stand around a word in any mix, and nothing else: not
// inside it, nor between its sign and its letters. Only a value that a word gives is looked at again.
TEST(NumericFormat, TakesAWordBehindAnyMixOfWhiteSpaceAndTrimCharacters) {
    const struct {
        std::wstring text, trims;
        double word;  // 0 for a text that is no such word
    } cases[] = {
        {L" *nan", L"*", kNaN},
        {L"\t*nan", L"*", kNaN},
        {L" * -inf * ", L"*", -kInfinity},
        {L"\xB0\v+Infinity\f\r\n", L"\xB0", kInfinity},
        {std::wstring(L"nan\0x", 5), L"", kNaN},
        {L"n*an", L"*", 0},
        {L"- inf", L"", 0},
        {L"*nan", L"", 0},
        {L"inf.", L"", 0},
    };
    for (const auto& c : cases) {
        const std::optional<double> word = ReadNonFiniteWord<double>(std::wstring_view(c.text), c.trims);
        EXPECT_EQ(word.has_value(), c.word != 0) << testing::PrintToString(c.text);
        EXPECT_EQ(Bits(word.value_or(0)), Bits(c.word)) << testing::PrintToString(c.text);
        double real = 0;
        std::int64_t integer = 0;
        EXPECT_EQ(TakeNonFiniteWord(real, std::wstring_view(c.text), c.trims), c.word != 0);
        EXPECT_EQ(Bits(real), Bits(c.word));
        EXPECT_EQ(TakeNonFiniteWord(integer, std::wstring_view(c.text), c.trims), c.word != 0);
        EXPECT_EQ(integer, 0);
    }
    // A number is no word, whatever stands around it; an infinity that a number gives stays one.
    std::int32_t five = 5;
    double infinity = kInfinity;
    EXPECT_FALSE(TakeNonFiniteWord(five, std::wstring_view(L" 5nan"), L"5"));
    EXPECT_FALSE(TakeNonFiniteWord(infinity, std::wstring_view(L"1e400"), L""));
    EXPECT_EQ(infinity, kInfinity);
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
        // These begin an exponent whatever the separator is.
        {L'.', 0, L'X', L"2e3", 2000},
        {L'.', 0, L'X', L"2D3", 2000},
        {L'e', 0, L'X', L"2e3", 2.3},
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

// Though its low byte is one, so that U+0131 would be "1" and U+0135 "5".
TEST(NumericFormat, NoCharacterBeyondU00FFIsADigit) {
    const auto format = CreateNumericFormat();
    const std::pair<std::wstring, int> cases[] = {{L"\x0131"
                                                   L"5",
                                                   0},
                                                  {L"7\x0135", 7}};
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(format->ToDouble(text), value);
        EXPECT_EQ(format->ToNumber<float>(text), value);
        EXPECT_EQ(format->ToInt32(text), value);
        EXPECT_EQ(format->ToInt64(text), value);
        EXPECT_EQ(format->ToDouble(text.c_str(), nullptr), value);
        EXPECT_EQ(format->ToInt32(text.c_str(), nullptr), value);
        EXPECT_EQ(format->ToInt64(text.c_str(), nullptr), value);
        EXPECT_EQ(format->ToUInt64(text.c_str(), nullptr), static_cast<std::uint64_t>(value));
    }
}

TEST(NumericFormat, IntegersSaturateAndThenKeepTheirLowBits) {
    const auto format = CreateNumericFormat();
    const auto check = [&]<class T>(const std::string& text, T value) {
        EXPECT_EQ(format->ToNumber<T>(Widen(text)), value) << text;
        EXPECT_EQ(AsBatch<T>(*format, text), value) << text;
    };
    check(" -12.9", std::int32_t{-12});
    check("1e3", std::int32_t{1000});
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

// A number with an exponent is the integer that it designates, cut toward zero, in the counted forms alone
// and in a batch, whichever way a batch takes, and in the delimited forms.
TEST(NumericFormat, IntegersWithAnExponentAreTheNumberCutTowardZero) {
    const std::pair<std::string, std::int64_t> cases[] = {
        {"1.200000000000000000e+03", 1200},
        {"4.10000000e+01", 41},
        {"2.5e3", 2500},
        {"-7.9e0", -7},
        {"-2.5E-3", 0},
        {"+1.5d+3", 1500},
        {"1.e5", 100000},
        {".5e1", 5},
        {"1e0000000000003", 1000},
        {"1e-400", 0},
        {"5e999", INT64_MAX},
        {"-5e999", INT64_MIN},
        {"0e999999999999999999", 0},
        // More digits than a double holds, and beyond 2^53, where the nearest double is not the number.
        {"123456789012345e3", 123456789012345000},
        {"9.007199254740993e15", 9007199254740993},
        {"1.9999999999999999999e0", 1},
        {"9.223372036854775807e18", INT64_MAX},
        {"-9.223372036854775809e18", INT64_MIN},
        {"0.00000000000000000000000000000012345e35", 12345},
        // No digits behind the marker: no exponent.
        {"12e", 12},
        {"3e+", 3},
        {"7ex", 7},
        {"1e 2", 100},
    };
    const auto format = CreateNumericFormat();
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(format->ToInt64(Widen(text)), value) << text;
        EXPECT_EQ(AsBatch<std::int64_t>(*format, text), value) << text;
        EXPECT_EQ(format->ToInt32(Widen(text)), std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX))
            << text;
        if (text.find(' ') == std::string::npos) {
            EXPECT_EQ(format->ToInt64(Widen(text).c_str(), nullptr), value) << text;
        }
    }
    // Beyond a type's range, as the same number in plain digits.
    EXPECT_EQ(AsBatch<std::int16_t>(*format, "7e4"), 4464);
    EXPECT_EQ(AsBatch<std::int16_t>(*format, "4.294967296e9"), -1);
    EXPECT_EQ(AsBatch<std::uint32_t>(*format, "-1e0"), UINT32_MAX);
    EXPECT_EQ(format->ToUInt64(L"1.8446744073709551615e19", nullptr), UINT64_MAX);
    EXPECT_EQ(format->ToUInt64(L"-1e0", nullptr), UINT64_MAX);
    EXPECT_EQ(format->ToUInt32(L"4.294967297e9", nullptr), 1u);
    // Under the file's symbols.
    format->SetDecimalPoint(L',');
    format->SetThousandSeparator(L'.');
    format->SetExponentSeparator(L'x');
    EXPECT_EQ(format->ToInt64(L"1.234,5X2"), 123450);
    EXPECT_EQ(AsBatch<std::int64_t>(*format, "2,5x3"), 2500);
    EXPECT_EQ(AsBatch<std::int64_t>(*format, "2,5e3"), 2500);
}

TEST(NumericFormat, DelimitedFormsStopAtABlankAndIgnoreTheSymbols) {
    const auto format = CreateNumericFormat();
    format->SetDecimalPoint(L',');
    const wchar_t* end = nullptr;
    EXPECT_EQ(format->ToDouble(L"1,5\t2", &end), 1);
    EXPECT_STREQ(end, L",5\t2");
    EXPECT_EQ(format->ToInt32(L" 12", &end), 0);
    EXPECT_STREQ(end, L" 12");
    EXPECT_EQ(format->ToInt64(L"12 3", &end), 12);
    EXPECT_STREQ(end, L" 3");
    EXPECT_TRUE(std::isnan(format->ToDouble(L"NaN 1", &end)));
    EXPECT_STREQ(end, L" 1");
    EXPECT_EQ(format->ToDouble(L"INF", nullptr), kInfinity);
    EXPECT_EQ(format->ToDouble(L"-INF", nullptr), -kInfinity);
    EXPECT_EQ(format->ToDouble(L"+inf", nullptr), kInfinity);
    EXPECT_TRUE(std::isnan(format->ToDouble(L"-nAn", nullptr)));
    EXPECT_EQ(format->ToDouble(L"-Infinity\t2", &end), -kInfinity);
    EXPECT_STREQ(end, L"\t2");
    EXPECT_EQ(format->ToDouble(L"infinite", &end), 0);
    EXPECT_STREQ(end, L"infinite");
    EXPECT_EQ(format->ToUInt32(L"4294967297", nullptr), 1u);
    EXPECT_EQ(format->ToUInt64(L"18446744073709551615", nullptr), UINT64_MAX);
}

// Where the number ends, as a reader that wants the whole text to be one asks.
TEST(NumericFormat, DelimitedFormsTellWhereTheNumberEnds) {
    const auto format = CreateNumericFormat();
    const std::pair<const wchar_t*, std::size_t> reals[] = {
        {L"1.5", 3},  {L"1.", 2}, {L".5", 2}, {L"-0e5", 4}, {L"2.5d1", 5}, {L"1e", 1},   {L"1e+", 1},
        {L"1e+5", 4}, {L"e5", 0}, {L".", 0},  {L"-", 0},    {L"+-1", 0},   {L"1.5x", 3}, {L"", 0},
    };
    for (const auto& [text, length] : reals) {
        const wchar_t* end = nullptr;
        format->ToDouble(text, &end);
        EXPECT_EQ(end - text, static_cast<std::ptrdiff_t>(length)) << text;
    }
    const std::pair<const wchar_t*, std::size_t> integers[] = {
        {L"+007", 4},  {L"-", 0},     {L"5.7", 1},     {L"1e3", 3},  {L"99999999999999999999", 20},
        {L"2.5e3", 5}, {L"-.5e1", 5}, {L"2.5e-9x", 6}, {L"12e", 2},  {L"3e+", 1},
        {L".5", 0},    {L"e5", 0},    {L"1.5d+03", 7}, {L"-7.9", 2},
    };
    for (const auto& [text, length] : integers) {
        const wchar_t* end = nullptr;
        format->ToInt64(text, &end);
        EXPECT_EQ(end - text, static_cast<std::ptrdiff_t>(length)) << text;
        format->ToInt32(text, &end);
        EXPECT_EQ(end - text, static_cast<std::ptrdiff_t>(length)) << text;
    }
    EXPECT_EQ(format->ToDouble(L"-0e5", nullptr), 0);
    EXPECT_TRUE(std::signbit(format->ToDouble(L"-0e5", nullptr)));
    EXPECT_EQ(format->ToDouble(L"2.5d1", nullptr), 25);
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

// A natural number of any size, for exact comparisons of decimal and binary fractions.
class Natural {
public:
    explicit Natural(std::uint64_t value = 0) {
        for (; value != 0; value >>= 32)
            m_limbs.push_back(static_cast<std::uint32_t>(value));
    }

    static Natural FromDigits(std::string_view digits) {
        Natural number;
        for (const char digit : digits)
            number.MultiplyAdd(10, digit - '0');
        return number;
    }

    Natural& PlusOne() {
        MultiplyAdd(1, 1);
        return *this;
    }

    Natural& Times(std::uint32_t factor) {
        MultiplyAdd(factor, 0);
        return *this;
    }

    Natural& TimesPowerOf(std::uint32_t base, std::int64_t power) {
        // In steps of as many factors as one limb holds.
        std::uint32_t step = 1;
        std::int64_t stepPower = 0;
        for (; step <= UINT32_MAX / base; step *= base)
            ++stepPower;
        for (; power >= stepPower; power -= stepPower)
            MultiplyAdd(step, 0);
        for (; power > 0; --power)
            MultiplyAdd(base, 0);
        return *this;
    }

    std::string Digits() const {
        Natural rest = *this;
        std::string digits;
        while (!rest.m_limbs.empty())
            digits += static_cast<char>('0' + rest.DivideBy10());
        std::reverse(digits.begin(), digits.end());
        return digits.empty() ? "0" : digits;
    }

    friend std::strong_ordering operator<=>(const Natural& left, const Natural& right) {
        if (left.m_limbs.size() != right.m_limbs.size())
            return left.m_limbs.size() <=> right.m_limbs.size();
        return std::lexicographical_compare_three_way(left.m_limbs.rbegin(), left.m_limbs.rend(),
                                                      right.m_limbs.rbegin(), right.m_limbs.rend());
    }

private:
    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : m_limbs) {
            carry += std::uint64_t{limb} * factor;
            limb = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0)
            m_limbs.push_back(static_cast<std::uint32_t>(carry));
    }

    unsigned DivideBy10() {
        std::uint64_t remainder = 0;
        for (auto limb = m_limbs.rbegin(); limb != m_limbs.rend(); ++limb) {
            remainder = remainder << 32 | *limb;
            *limb = static_cast<std::uint32_t>(remainder / 10);
            remainder %= 10;
        }
        while (!m_limbs.empty() && m_limbs.back() == 0)
            m_limbs.pop_back();
        return static_cast<unsigned>(remainder);
    }

    std::vector<std::uint32_t> m_limbs;  // the lowest first, none of 0 at the top
};

// digits × 10^exponent
struct Decimal {
    std::string digits;
    std::int64_t exponent = 0;
};

// significand × 2^exponent
struct Binary {
    std::uint64_t significand = 0;
    std::int64_t exponent = 0;

    Decimal ToDecimal() const {
        Natural number(significand);
        if (exponent >= 0)
            return {number.TimesPowerOf(2, exponent).Digits(), 0};
        return {number.TimesPowerOf(5, -exponent).Digits(), exponent};
    }
};

// A decimal number, ready for exact comparisons with binary ones.
class Exact {
public:
    explicit Exact(const Decimal& number) : m_scaled(Natural::FromDigits(number.digits)), m_scale(1) {
        m_scaled.TimesPowerOf(10, number.exponent);
        m_scale.TimesPowerOf(10, -number.exponent);
    }

    // The number is m_scaled / m_scale.
    std::strong_ordering operator<=>(const Binary& other) const {
        Natural left = m_scaled;
        Natural right = m_scale;
        left.TimesPowerOf(2, -other.exponent);
        right.Times(static_cast<std::uint32_t>(other.significand)).TimesPowerOf(2, other.exponent);
        return left <=> right;
    }

private:
    Natural m_scaled;
    Natural m_scale;
};

constexpr std::uint32_t kInfinityBits = 0x7F800000;

// The float of these bits, 2^128 for those of infinity.
Binary FloatOf(std::uint32_t bits) {
    constexpr std::uint32_t kHidden = 1u << 23;
    if (bits < kHidden)
        return {bits, -149};
    return {(bits & (kHidden - 1)) | kHidden, static_cast<std::int64_t>(bits >> 23) - 150};
}

// Halfway between the float of these bits and the next.
Binary HalfwayAbove(std::uint32_t bits) {
    const Binary low = FloatOf(bits);
    const Binary high = FloatOf(bits + 1);
    // The next float has the same exponent, or one more.
    const std::uint64_t sum = high.exponent == low.exponent ? low.significand + high.significand
                                                            : low.significand + 2 * high.significand;
    return {sum, low.exponent - 1};
}

// The bits of the float nearest to a positive number, ties to even: the first float below whose halfway
// point above it the number lies, or on that point with an even significand.
std::uint32_t NearestFloatBits(const Decimal& decimal) {
    const Exact number(decimal);
    std::uint32_t low = 0;
    std::uint32_t high = kInfinityBits;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        const std::strong_ordering order = number <=> HalfwayAbove(middle);
        if (order < 0 || (order == 0 && middle % 2 == 0))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// Whether a number, written as `text` with a minus sign when `negative`, gives its nearest float alone and
// in a batch.
testing::AssertionResult GivesNearestFloat(const INumericFormat& format, const Decimal& number,
                                           const std::string& text, bool negative) {
    const auto shortest = [](float value) {
        std::array<char, 32> digits;
        return std::string(digits.data(), std::to_chars(digits.begin(), digits.end(), value).ptr);
    };
    const std::uint32_t expected = NearestFloatBits(number) | std::uint32_t{negative} << 31;
    for (const float value : {format.ToNumber<float>(Widen(text)), AsBatch<float>(format, text)}) {
        if (std::bit_cast<std::uint32_t>(value) != expected)
            return testing::AssertionFailure() << text << " gives " << shortest(value) << ", not "
                                               << shortest(std::bit_cast<float>(expected));
    }
    return testing::AssertionSuccess();
}

TEST(NumericFormat, GivesTheFloatNearestToTheText) {
    std::mt19937_64 random(3);
    const auto format = CreateNumericFormat();
    const auto randomDigits = [&](std::size_t count) {
        std::string digits;
        while (digits.size() < count)
            digits += static_cast<char>('0' + random() % 10);
        return digits;
    };
    constexpr std::uint32_t kLargestSubnormal = (1u << 23) - 1;
    constexpr std::uint32_t kTwoTo24 = 0x4B800000, kTwoTo49 = 0x58000000;
    for (int round = 0; round < 6'000; ++round) {
        Decimal number;
        if (round % 5 == 0) {
            // As short as the numbers that nearly all files hold.
            number = {randomDigits(1 + random() % 15), static_cast<std::int64_t>(random() % 61) - 40};
        } else {
            // Halfway between two floats, or a little off it. Between 2^24 and 2^49 the halfway points are
            // integers of at most 15 digits.
            const std::uint32_t bits = round % 50 == 1   ? 0
                                       : round % 50 == 2 ? kInfinityBits - 1
                                       : round % 5 == 3  ? random() % kLargestSubnormal
                                       : round % 5 == 4  ? kTwoTo24 + random() % (kTwoTo49 - kTwoTo24)
                                                         : random() % (kInfinityBits - 1);
            number = HalfwayAbove(bits).ToDecimal();
            const std::size_t kept = 1 + random() % number.digits.size();
            const std::size_t behind = round % 40 == 1 ? 900 : 1 + random() % 30;
            switch (random() % 4) {
            case 0:
                break;
            case 1:  // a 1 behind it
                number.digits += std::string(behind - 1, '0') + "1";
                number.exponent -= static_cast<std::int64_t>(behind);
                break;
            default:  // cut, and maybe one up in the last digit kept
                number.exponent += static_cast<std::int64_t>(number.digits.size() - kept);
                number.digits.resize(kept);
                if (random() % 2)
                    number.digits = Natural::FromDigits(number.digits).PlusOne().Digits();
                break;
            }
        }
        // Written with the point anywhere, and an exponent that makes up for it.
        const std::size_t point = random() % (number.digits.size() + 1);
        const std::int64_t exponent =
            number.exponent + static_cast<std::int64_t>(number.digits.size() - point);
        const bool negative = random() % 2;
        const std::string text = (negative ? "-" : "") + number.digits.substr(0, point) + "." +
                                 number.digits.substr(point) +
                                 (exponent ? "e" + std::to_string(exponent) : "");
        ASSERT_TRUE(GivesNearestFloat(*format, number, text, negative));
    }
    // Rounded to 15 digits and written without a point, a number is as long as the quick path of a batch
    // takes. Its nearest double is then now and again the point halfway between two floats near which it
    // lies, and only its digits tell on which side of the point it lies; with fewer digits that is rare.
    constexpr std::size_t kQuickDigits = 15;
    for (int round = 0; round < 3'000; ++round) {
        Decimal number = HalfwayAbove(random() % (kInfinityBits - 1)).ToDecimal();
        const auto extra = static_cast<std::int64_t>(number.digits.size()) - std::int64_t{kQuickDigits};
        number.digits.resize(kQuickDigits, '0');
        number.exponent += extra;
        if (random() % 2)
            number.digits = Natural::FromDigits(number.digits).PlusOne().Digits();
        if (number.digits.size() > kQuickDigits) {  // 10^15, whose last 0 goes into the exponent
            number.digits.pop_back();
            ++number.exponent;
        }
        const bool negative = random() % 2;
        const std::string text = (negative ? "-" : "") + number.digits +
                                 (number.exponent ? "e" + std::to_string(number.exponent) : "");
        ASSERT_TRUE(GivesNearestFloat(*format, number, text, negative));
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
        std::vector<float> floats(texts.size());
        std::vector<std::int64_t> integers(texts.size());
        format->ToNumbers(views, doubles.data());
        format->ToNumbers(views, floats.data());
        format->ToNumbers(views, integers.data());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            ASSERT_EQ(Bits(doubles[i]), Bits(format->ToDouble(Widen(texts[i]))))
                << settings << ": " << texts[i];
            ASSERT_EQ(std::bit_cast<std::uint32_t>(floats[i]),
                      std::bit_cast<std::uint32_t>(format->ToNumber<float>(Widen(texts[i]))))
                << settings << ": " << texts[i];
            ASSERT_EQ(integers[i], format->ToInt64(Widen(texts[i]))) << settings << ": " << texts[i];
        }
    }
}

}  // namespace
}  // namespace qo::util::conv
