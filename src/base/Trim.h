#pragma once

#include <algorithm>
#include <string_view>

namespace qo {

// The text without the given characters at either end.
constexpr std::wstring_view Trim(std::wstring_view text, std::wstring_view characters) noexcept {
    text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

}  // namespace qo
