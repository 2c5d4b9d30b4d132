#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Hides a password from a casual glance, and no more: the key is the build setting LIRO_PASSWORD_KEY.
namespace DataCache {

// Any other method leaves a text as it is.
inline constexpr std::int32_t kScrambleMethod = 1;

// The first 20 characters as 40 hexadecimal digits. A character beyond Latin-1 becomes '?'.
std::wstring ScrambleText(std::wstring_view text, std::int32_t method);

// Empty unless the text begins with 40 hexadecimal digits.
std::wstring UnscrambleText(std::wstring_view text, std::int32_t method);

}  // namespace DataCache
