#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/RegKey.h"
#include "base/StringBase.h"

namespace DataCache {

// A RegistryKey knows the roots up to kUsers, and opens nothing below any other.
using RegistryRoot = qo::pkl::osdep::RegKey::Root;

// An existing registry key. Nothing here raises an error: what is missing or has another type gives the
// default, an empty list or false.
class RegistryKey {
public:
    RegistryKey(RegistryRoot root, const wchar_t* path);

    // An expandable string is not expanded.
    StringBase ReadString(const wchar_t* name, const StringBase& fallback = {}) const;
    std::int32_t ReadDword(const wchar_t* name, std::int32_t fallback) const;

    std::vector<StringBase> EnumerateSubkeys() const;
    // The texts of the REG_SZ values, not their names.
    std::vector<StringBase> EnumerateStringValues() const;

    bool SetDword(const wchar_t* name, std::uint32_t value);
    bool SetString(const wchar_t* name, const StringBase& text);
    bool DeleteValue(const wchar_t* name);
    static bool DeleteKey(RegistryRoot root, const wchar_t* path);

private:
    // Open for reading only, which every user may do; a write opens the key again.
    std::optional<qo::pkl::osdep::RegKey> m_key;
};

}  // namespace DataCache
