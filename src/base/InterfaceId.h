#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/WinApi.h"

namespace qo::pkl {

// Reads "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", in upper case, at compile time.
constexpr GUID MakeGuid(std::string_view text) {
    const auto hex = [text](std::size_t first, std::size_t count) {
        std::uint32_t value = 0;
        for (const char digit : text.substr(first, count))
            value = value * 16 + static_cast<std::uint32_t>(digit <= '9' ? digit - '0' : digit - 'A' + 10);
        return value;
    };
    GUID id{hex(1, 8), static_cast<std::uint16_t>(hex(10, 4)), static_cast<std::uint16_t>(hex(15, 4)), {}};
    for (std::size_t i = 0; i < 8; ++i)
        id.Data4[i] = static_cast<std::uint8_t>(hex((i < 2 ? 20 : 21) + 2 * i, 2));
    return id;
}

// The id of an interface. Ours declare `static constexpr IID kIid = qo::pkl::MakeGuid("{...}")`; for the
// platform's it takes __uuidof, which every Windows compiler has.
template <class Interface>
const IID& IidOf() noexcept {
    if constexpr (requires { Interface::kIid; })
        return Interface::kIid;
    else
        return __uuidof(Interface);
}

}  // namespace qo::pkl
