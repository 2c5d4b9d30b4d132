#pragma once

#include <cstdint>

#include "datacache/ToValuesDa.h"

namespace DataCache {

// A named value for the host. The two numbers are the host's; the plug-in sets them to 0.
class ToNamedValuesDa {
public:
    ToNamedValuesDa() = default;
    // The values start as an empty array of `type`.
    ToNamedValuesDa(StringBase name, std::uint32_t first, std::uint32_t second, DataTypeDa type = DT_UNKNOWN);

    void Swap(ToNamedValuesDa& other) noexcept;

    ToValuesDa& Values() noexcept { return m_values; }
    const ToValuesDa& Values() const noexcept { return m_values; }
    const StringBase& GetName() const noexcept { return m_name; }
    std::uint32_t GetFirst() const noexcept { return m_first; }
    std::uint32_t GetSecond() const noexcept { return m_second; }

private:
    ToValuesDa m_values;
    std::uint32_t m_first = 0;
    std::uint32_t m_second = 0;
    StringBase m_name;
};

}  // namespace DataCache
