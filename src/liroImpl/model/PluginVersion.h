#pragma once

// The versions that a plug-in definition may name. A script sees the behaviour of its own version for good.
namespace qo::qar::liroImpl {

inline constexpr double kVersion1_0 = 1.0;
inline constexpr double kVersion1_3 = 1.3;
inline constexpr double kVersion1_4 = 1.4;
inline constexpr double kVersion1_5 = 1.5;
inline constexpr double kVersion1_6 = 1.6;
inline constexpr double kVersion1_7 = 1.7;

}  // namespace qo::qar::liroImpl
