#pragma once

#include <cstdint>

#include "datacache/ToValuesDa.h"

namespace DataCache {

namespace plugin {
struct IAttributeDescriptor;
}

// The host's request for a window of one attribute's values, and the array that receives them. It holds no
// reference on the descriptor. Whatever needs one throws cErrCodeDa::kNoData without it, copying included.
class ToAttrRequestDa {
public:
    ToAttrRequestDa() noexcept = default;
    // `start` counts from 1.
    ToAttrRequestDa(plugin::IAttributeDescriptor* descriptor, std::uint32_t start,
                    std::uint32_t count) noexcept;
    ToAttrRequestDa(plugin::IAttributeDescriptor* descriptor, std::uint32_t start, const ToValuesDa& values);
    ToAttrRequestDa(const ToAttrRequestDa& other);
    ToAttrRequestDa(ToAttrRequestDa&&) noexcept = default;
    ToAttrRequestDa& operator=(const ToAttrRequestDa& other);

    ToValuesDa& Values() noexcept { return m_values; }
    const ToValuesDa& Values() const noexcept { return m_values; }

    std::uint32_t GetStart() const noexcept { return m_start; }
    // Counted from 0; a start of 0 means the first value too.
    std::uint32_t GetStartIndex() const noexcept { return m_start > 0 ? m_start - 1 : 0; }
    std::uint32_t GetCount() const noexcept { return m_count; }
    plugin::IAttributeDescriptor* GetDescriptor() const;
    // The descriptor's base name.
    StringBase GetAttributeName() const;

private:
    ToValuesDa m_values;
    std::uint32_t m_start = 1;
    std::uint32_t m_count = 0;
    plugin::IAttributeDescriptor* m_descriptor = nullptr;
};

}  // namespace DataCache
