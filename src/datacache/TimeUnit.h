#pragma once

#include <cstdint>

#include "datacache/Int128.h"

// Between fixed-point seconds and counts of other units. A status may be null, and keeps its first error.
namespace DataCache {

enum class TimeUnit : std::uint32_t {
    kAttosecond = 919263159,
    kFemtosecond = 919263162,
    kPicosecond = 919263165,
    kNanosecond = 919263168,
    kHundredNanoseconds = 919263170,
    kMicrosecond = 919263171,
    kMillisecond = 919263174,
    kSecond = 919263177,
    kMinute = 919263179,
    kHour = 919263181,
    kDay = 919263183,
};

enum class ScaleDirection : std::uint32_t { kToSeconds = 1, kToUnits = 2 };

// Scales `value` in place. An unknown unit is reported and leaves it as it is.
void ScaleTimeUnit(ScaleDirection direction, TimeUnit unit, Int128& value, std::int32_t* status) noexcept;

Int128 FromUnitCount(std::int64_t count, TimeUnit unit, std::int32_t* status) noexcept;
std::int64_t ToUnitCount(Int128 seconds, TimeUnit unit, RoundingMode mode, std::int32_t* status) noexcept;

// What is left below a whole number of units, in seconds. For kSecond it is never negative.
Int128 RemainderBelowUnit(Int128 seconds, TimeUnit unit, std::int32_t* status) noexcept;

// Cut toward zero.
std::int64_t WholeSecondsOf(Int128 seconds) noexcept;
// The fraction word as a double, which rounding can make 1.
double FractionOf(Int128 seconds) noexcept;

// The same two, but a fraction that a double can hardly tell from 1 counts as a whole second.
std::int64_t WholeSecondsNear(Int128 seconds) noexcept;
double FractionNear(Int128 seconds) noexcept;

}  // namespace DataCache
