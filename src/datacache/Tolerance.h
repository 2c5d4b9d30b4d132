#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

// Comparisons of doubles that allow for rounding.
namespace DataCache {

inline bool WithinTolerance(double a, double b, double tolerance) noexcept {
    return std::fabs(a - b) <= tolerance;
}

// Allows one unit of the last place beyond the tolerance.
inline bool ApproximatelyEqual(double a, double b, double tolerance = 0) noexcept {
    const double lastPlace = std::max(std::fabs(a), std::fabs(b)) * std::numeric_limits<double>::epsilon();
    return WithinTolerance(a, b, lastPlace + tolerance);
}

inline bool LessThanOne(double value) noexcept {
    return value < 1 && !ApproximatelyEqual(value, 1);
}

}  // namespace DataCache
