#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/WinApi.h"

namespace qo::qar::com {

// Finds the items of a collection by name, in constant time. Two names are one when the user's locale says
// so, ignoring case. It holds no references.
class NameIndex {
public:
    // Null for an empty or unknown name.
    IUnknown* Find(std::wstring_view name) const;

    // Gives the item this name in place of any that it had; whoever had the name loses it. A failure changes
    // nothing.
    void Enter(std::wstring_view name, IUnknown& item);

    void Erase(const IUnknown& item) noexcept;
    // Every name; the counters stay.
    void Clear() noexcept;

    // The name, or "NoName" for an empty one; when that is taken, with "_1", "_2" and so on appended. Each
    // name has a counter that never goes back.
    std::wstring MakeUniqueName(std::wstring_view name);

private:
    struct Tables {
        std::unordered_map<std::string, IUnknown*> items;
        std::unordered_map<const IUnknown*, const std::string*> keys;  // into items
        std::unordered_map<std::string, std::uint64_t> counters;
    };

    // Null until the first name: the properties of most channels never enter one.
    std::unique_ptr<Tables> m_tables;
};

}  // namespace qo::qar::com
