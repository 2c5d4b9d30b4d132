#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/StringBase.h"
#include "base/UniqueHandle.h"

namespace DataCache {

enum class RegistryRoot : std::uint32_t { kCurrentUser = 0, kLocalMachine = 1, kClassesRoot = 2, kUsers = 3 };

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
    bool SetValue(const wchar_t* name, DWORD type, const void* data, std::size_t size);

    // Open for reading only, which every user may do; a write opens the key again.
    qo::KeyHandle m_key;
};

}  // namespace DataCache
