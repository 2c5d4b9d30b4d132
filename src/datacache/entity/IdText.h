#pragma once

#include <cstdint>

#include "base/StringBase.h"

// The ids of instances are their 0-based positions: "1" for a group, "1 3" for a channel of that group.
namespace DataCache {

StringBase IdText(std::uint32_t position);
StringBase IdText(std::uint32_t group, std::uint32_t channel);

// False when the text does not begin with that many numbers.
bool ParseId(const StringBase& text, std::uint32_t& position) noexcept;
bool ParseId(const StringBase& text, std::uint32_t& group, std::uint32_t& channel) noexcept;

}  // namespace DataCache
