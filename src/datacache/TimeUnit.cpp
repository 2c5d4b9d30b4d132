#include "datacache/TimeUnit.h"

#include <algorithm>
#include <iterator>

#include "datacache/Calendar.h"
#include "datacache/Tolerance.h"

namespace DataCache {
namespace {

struct UnitFactor {
    TimeUnit unit;
    std::int64_t factor;  // seconds in a unit above the second, else units in a second
};

constexpr UnitFactor kFactors[] = {
    {TimeUnit::kAttosecond, 1'000'000'000'000'000'000},
    {TimeUnit::kFemtosecond, 1'000'000'000'000'000},
    {TimeUnit::kPicosecond, 1'000'000'000'000},
    {TimeUnit::kNanosecond, 1'000'000'000},
    {TimeUnit::kHundredNanoseconds, 10'000'000},
    {TimeUnit::kMicrosecond, 1'000'000},
    {TimeUnit::kMillisecond, 1'000},
    {TimeUnit::kSecond, 1},
    {TimeUnit::kMinute, kSecondsPerMinute},
    {TimeUnit::kHour, kSecondsPerHour},
    {TimeUnit::kDay, kSecondsPerDay},
};

bool ProductFits(Int128 value, Int128 factor) noexcept {
    const Int128 limit = value.IsNegative() ? Int128::Min() : Int128::Max();
    return Int128::DivideUnsigned(limit, factor).GreaterOrEqualUnsigned(value.Magnitude());
}

}  // namespace

void ScaleTimeUnit(ScaleDirection direction, TimeUnit unit, Int128& value, std::int32_t* status) noexcept {
    const auto row = std::ranges::find(kFactors, unit, &UnitFactor::unit);
    if (row == std::end(kFactors))
        return ReportStatus(status, kStatusBadArgument);
    const Int128 factor = Int128::FromInteger(row->factor);
    if ((unit > TimeUnit::kSecond) == (direction == ScaleDirection::kToUnits)) {
        value /= factor;
        return;
    }
    if (!ProductFits(value, factor))
        ReportStatus(status, kStatusOutOfRange);
    value = Int128::Multiply(value, factor);
}

Int128 FromUnitCount(std::int64_t count, TimeUnit unit, std::int32_t* status) noexcept {
    Int128 value = Int128::FromInteger(count);
    ScaleTimeUnit(ScaleDirection::kToSeconds, unit, value, status);
    return value;
}

std::int64_t ToUnitCount(Int128 seconds, TimeUnit unit, RoundingMode mode, std::int32_t* status) noexcept {
    ScaleTimeUnit(ScaleDirection::kToUnits, unit, seconds, status);
    Int128::RoundToInteger(mode, Int128::FromInteger(INT64_MAX), Int128::Min(), seconds, status);
    return seconds.high;
}

Int128 RemainderBelowUnit(Int128 seconds, TimeUnit unit, std::int32_t* status) noexcept {
    if (unit == TimeUnit::kSecond)
        return {seconds.low, 0};
    return seconds -
           FromUnitCount(ToUnitCount(seconds, unit, RoundingMode::kTowardZero, status), unit, status);
}

std::int64_t WholeSecondsOf(Int128 seconds) noexcept {
    return seconds.IsNegative() && seconds.low != 0 ? seconds.high + 1 : seconds.high;
}

double FractionOf(Int128 seconds) noexcept {
    return Int128{seconds.low, 0}.ToDouble();
}

std::int64_t WholeSecondsNear(Int128 seconds) noexcept {
    const Int128 whole = Int128::FromInteger(WholeSecondsOf(seconds));
    if (LessThanOne(FractionOf(seconds)))
        return whole.high;
    return (whole + Int128::FromInteger(seconds.IsNegative() ? -1 : 1)).high;
}

double FractionNear(Int128 seconds) noexcept {
    const double fraction = FractionOf(seconds);
    return LessThanOne(fraction) ? fraction : 0;
}

}  // namespace DataCache
