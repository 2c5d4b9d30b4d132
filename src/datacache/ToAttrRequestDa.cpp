#include "datacache/ToAttrRequestDa.h"

#include <cstddef>

#include "hostapi/IModelDefinition.h"

namespace DataCache {

ToAttrRequestDa::ToAttrRequestDa(plugin::IAttributeDescriptor* descriptor, std::uint32_t start,
                                 std::uint32_t count) noexcept
    : m_start(start), m_count(count), m_descriptor(descriptor) {
    static_assert(offsetof(ToAttrRequestDa, m_values) == 0 && offsetof(ToAttrRequestDa, m_start) == 24 &&
                  offsetof(ToAttrRequestDa, m_count) == 28 && offsetof(ToAttrRequestDa, m_descriptor) == 32 &&
                  sizeof(ToAttrRequestDa) == 40);
}

ToAttrRequestDa::ToAttrRequestDa(plugin::IAttributeDescriptor* descriptor, std::uint32_t start,
                                 const ToValuesDa& values)
    : ToAttrRequestDa(descriptor, start, static_cast<std::uint32_t>(values.GetCount())) {
    m_values = values;
}

ToAttrRequestDa::ToAttrRequestDa(const ToAttrRequestDa& other) {
    *this = other;
}

ToAttrRequestDa& ToAttrRequestDa::operator=(const ToAttrRequestDa& other) {
    plugin::IAttributeDescriptor* descriptor = other.GetDescriptor();
    if (this == &other)
        return *this;
    m_values = other.m_values;
    m_start = other.m_start;
    m_count = other.m_count;
    m_descriptor = descriptor;
    return *this;
}

plugin::IAttributeDescriptor* ToAttrRequestDa::GetDescriptor() const {
    if (!m_descriptor)
        throw cErrCodeDa::kNoData;
    return m_descriptor;
}

StringBase ToAttrRequestDa::GetAttributeName() const {
    StringBase name;
    GetDescriptor()->GetBaseName(name);
    return name;
}

}  // namespace DataCache
