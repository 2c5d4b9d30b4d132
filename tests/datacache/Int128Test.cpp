#include "datacache/Int128.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "datacache/TimeUnit.h"

namespace DataCache {
namespace {

// The compiler's own wide integers are the independent calculation.
__extension__ using Wide = __int128;
__extension__ using UnsignedWide = unsigned __int128;

Wide WideOf(Int128 value) {
    return std::bit_cast<Wide>(value);
}

Int128 Fixed(double value) {
    return Int128::FromDouble(value);
}

TEST(Int128, AgreesWithTheCompilersWideIntegers) {
    std::mt19937_64 random(1);
    for (int round = 0; round < 2000; ++round) {
        const Int128 a{random(), static_cast<std::int64_t>(random())};
        const Int128 b{random(), round % 2 ? a.high : static_cast<std::int64_t>(random())};
        const auto bitsA = std::bit_cast<UnsignedWide>(a);
        const auto bitsB = std::bit_cast<UnsignedWide>(b);
        ASSERT_TRUE(WideOf(a + b) == Wide(bitsA + bitsB) && WideOf(a - b) == Wide(bitsA - bitsB));
        ASSERT_EQ(a < b, WideOf(a) < WideOf(b));
        ASSERT_EQ(a.GreaterOrEqualUnsigned(b), bitsA >= bitsB);
        ASSERT_EQ(Int128::FromWords(a.ToWords()), a);

        const int bits = round % 128;
        ASSERT_TRUE(WideOf(a.Shift(bits, true)) == WideOf(a) >> bits);
        ASSERT_TRUE(WideOf(a.Shift(bits, false)) == Wide(bitsA >> bits));
        ASSERT_TRUE(WideOf(a.Shift(-bits, true)) == Wide(bitsA << bits));

        // With a whole number as the other operand, fixed point is plain integer arithmetic.
        const std::int64_t whole = b.high >> (round % 63) | 1;
        Int128 remainder;
        ASSERT_TRUE(WideOf(Int128::Multiply(a, Int128::FromInteger(whole))) ==
                    Wide(bitsA * UnsignedWide(whole)));
        ASSERT_TRUE(WideOf(Int128::Divide(a, Int128::FromInteger(whole), &remainder)) == WideOf(a) / whole);
        ASSERT_TRUE(WideOf(remainder) == WideOf(a) % whole);
    }
}

TEST(Int128, RoundsProductsAwayFromZeroAndCutsQuotients) {
    constexpr Int128 kUnit{1, 0};
    EXPECT_EQ(Int128::Multiply(Fixed(1.5), Fixed(-2.5)), Fixed(-3.75));
    EXPECT_EQ(Int128::Multiply(kUnit, Fixed(0.5)), kUnit);
    EXPECT_EQ(Int128::Multiply(-kUnit, Fixed(0.5)), -kUnit);
    EXPECT_TRUE(Int128::Multiply(kUnit, Fixed(0.25)).IsZero());
    EXPECT_EQ(Int128::Divide(Fixed(1), Fixed(3)), (Int128{0x5555555555555555, 0}));
    EXPECT_EQ(Int128::Divide(Fixed(-3), Fixed(0.25)), Fixed(-12));
    EXPECT_EQ(Int128::DivideUnsigned(-kUnit, -kUnit), Fixed(1));
}

TEST(Int128, ShiftsOfTheWholeWidthLeaveOnlyTheFill) {
    constexpr Int128 kAllOnes{UINT64_MAX, -1};
    EXPECT_EQ(kAllOnes.Shift(128, true), kAllOnes);
    EXPECT_TRUE(kAllOnes.Shift(128, false).IsZero());
    EXPECT_TRUE(kAllOnes.Shift(INT32_MIN, true).IsZero());
    EXPECT_EQ(Fixed(-4) >> 129, Fixed(-2));
}

TEST(Int128, ConvertsDoublesExactly) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const std::pair<double, Int128> cases[] = {
        {-0.75, {1ULL << 62, -1}},
        {0x1p-64, {1, 0}},
        {-0x1.8p-64, {UINT64_MAX, -1}},
        {0x1p-65, {}},
        {0x1p62, {0, 1LL << 62}},
        {0x1p64 + 0x1p12, {0, 1 << 12}},
        {0x1.fp116, {}},
        {kInfinity, Int128::Max()},
        {-kInfinity, Int128::Min()},
        {std::nan(""), Int128::Max()},
    };
    for (const auto& [number, fixed] : cases)
        EXPECT_EQ(Fixed(number), fixed) << number;
    for (const double number : {-0.75, 123456789.015625, -0x1p63, 0x1p-64})
        EXPECT_EQ(Fixed(number).ToDouble(), number);
}

TEST(TimeUnit, CountsUnitsUnderEachRoundingMode) {
    using enum RoundingMode;
    using enum TimeUnit;
    const struct {
        double seconds;
        TimeUnit unit;
        RoundingMode mode;
        std::int64_t count;
    } cases[] = {
        {1.5, kMillisecond, kTowardZero, 1500},
        {2.5, kSecond, kNearestEven, 2},
        {3.5, kSecond, kNearestEven, 4},
        {-2.75, kSecond, kNearestEven, -3},
        {-2.5, kSecond, kFloor, -3},
        {-2.5, kSecond, kCeiling, -2},
        {2.25, kSecond, kCeiling, 3},
        {-0.3, kSecond, kNearestEven, 0},
        {-0.3, kSecond, kCeiling, 0},
        {150, kMinute, kFloor, 2},
        {7200, kHour, kCeiling, 2},
        {-86401, kDay, kFloor, -2},
        {2, kMicrosecond, kFloor, 2'000'000},
        {2, kHundredNanoseconds, kFloor, 20'000'000},
        {0.5, kNanosecond, kFloor, 500'000'000},
        {0.5, kAttosecond, kFloor, 500'000'000'000'000'000},
    };
    for (const auto& row : cases) {
        std::int32_t status = 0;
        EXPECT_EQ(ToUnitCount(Fixed(row.seconds), row.unit, row.mode, &status), row.count) << row.seconds;
        EXPECT_EQ(status, 0);
    }
    EXPECT_EQ(FromUnitCount(-1500, kMillisecond, nullptr), Fixed(-1.5));
    EXPECT_EQ(RemainderBelowUnit(Fixed(-130.5), kMinute, nullptr), Fixed(-10.5));
    EXPECT_EQ(RemainderBelowUnit(Fixed(-130.25), kSecond, nullptr), Fixed(0.75));
}

TEST(TimeUnit, ReportsEveryOverflowAndKeepsTheFirstError) {
    const auto statusOf = [](Int128 seconds, TimeUnit unit, RoundingMode mode, std::int32_t status = 0) {
        ToUnitCount(seconds, unit, mode, &status);
        return status;
    };
    // 2e19 wraps to a positive number.
    for (const double seconds : {1e10, 2e10, -2e10, 9223372037.0})
        EXPECT_EQ(statusOf(Fixed(seconds), TimeUnit::kNanosecond, RoundingMode::kFloor), -50175) << seconds;
    EXPECT_EQ(statusOf(Fixed(-9223372036), TimeUnit::kNanosecond, RoundingMode::kFloor), 0);
    EXPECT_EQ(statusOf(Int128::Min(), TimeUnit::kSecond, RoundingMode::kFloor), 0);
    EXPECT_EQ(statusOf(Int128::Max(), TimeUnit::kSecond, RoundingMode::kCeiling), -50175);
    EXPECT_EQ(statusOf(Fixed(1), TimeUnit{7}, RoundingMode::kFloor), -50003);
    EXPECT_EQ(statusOf(Fixed(1), TimeUnit::kSecond, RoundingMode{7}, 12), -50003);
    EXPECT_EQ(statusOf(Fixed(1), TimeUnit{7}, RoundingMode::kFloor, -1), -1);
}

TEST(TimeUnit, TakesAFractionNextToOneForAWholeSecond) {
    constexpr Int128 kAlmostSix{UINT64_MAX - 5, 5};
    EXPECT_EQ(WholeSecondsOf(kAlmostSix), 5);
    EXPECT_EQ(WholeSecondsNear(kAlmostSix), 6);
    EXPECT_EQ(FractionNear(kAlmostSix), 0);
    EXPECT_EQ(WholeSecondsNear(Fixed(-5.25)), -5);
    EXPECT_EQ(FractionNear(Fixed(5.25)), 0.25);
}

}  // namespace
}  // namespace DataCache
