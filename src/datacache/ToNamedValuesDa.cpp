#include "datacache/ToNamedValuesDa.h"

#include <cstddef>
#include <utility>

namespace DataCache {

ToNamedValuesDa::ToNamedValuesDa(StringBase name, std::uint32_t first, std::uint32_t second, DataTypeDa type)
    : m_values(type, 0, nullptr), m_first(first), m_second(second), m_name(std::move(name)) {
    static_assert(offsetof(ToNamedValuesDa, m_values) == 0 && offsetof(ToNamedValuesDa, m_first) == 24 &&
                  offsetof(ToNamedValuesDa, m_second) == 28 && offsetof(ToNamedValuesDa, m_name) == 32 &&
                  sizeof(ToNamedValuesDa) == 56);
}

void ToNamedValuesDa::Swap(ToNamedValuesDa& other) noexcept {
    m_values.Swap(other.m_values);
    std::swap(m_first, other.m_first);
    std::swap(m_second, other.m_second);
    m_name.Swap(other.m_name);
}

}  // namespace DataCache
