#pragma once

#include <cstdint>

namespace qo::qar::liroImpl {

// The flag word of one value.
inline constexpr std::uint16_t kValidFlag = 15;
inline constexpr std::uint16_t kNoValueFlag = 0;

// The flag state of a whole channel: whether a reader needs to ask for the flags at all.
inline constexpr std::uint32_t kAllValuesValid = 15;
inline constexpr std::uint32_t kPerValueFlags = 0;

}  // namespace qo::qar::liroImpl
