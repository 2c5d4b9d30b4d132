#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datacache/EnumDataType.h"

namespace qo::qar::liroImpl {

// A property that every element of some kind starts with.
struct BuiltInProperty {
    std::wstring_view name;
    enumDataType type = eString;
    std::optional<std::wstring> text = std::nullopt;  // Without one it starts as Null.
    bool readOnly = false;
};

// The properties that one kind of element starts with, in their order. All its elements share the table.
class BuiltInProperties {
public:
    // Every table begins with "description", "instance_attributes" and "name".
    static constexpr std::size_t kNameIndex = 2;

    static const BuiltInProperties& OfRoot();
    static const BuiltInProperties& OfChannelGroup();
    static const BuiltInProperties& OfChannel();

    std::size_t Size() const { return m_rows.size(); }
    const BuiltInProperty& operator[](std::size_t index) const { return m_rows[index]; }
    // Ignores case.
    std::optional<std::size_t> IndexOf(std::wstring_view name) const;

private:
    BuiltInProperties(bool nameIsReadOnly, std::initializer_list<BuiltInProperty> furtherRows);

    std::vector<BuiltInProperty> m_rows;
    std::vector<std::string> m_keys;
};

}  // namespace qo::qar::liroImpl
