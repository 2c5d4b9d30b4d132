#pragma once

#include <cstdint>
#include <memory>

#include "base/AutoBuffer.h"
#include "base/StringBase.h"
#include "base/UniqueHandle.h"
#include "base/Vector.h"

namespace qo::pkl::osdep {

// One key of the registry, open for as long as the object lives. A failure of the system throws WinError, and
// a value of another type than the one asked for throws exception::InvalidOperation.
class RegKey {
public:
    enum class Root : std::uint32_t { kCurrentUser, kLocalMachine, kClassesRoot, kUsers, kLocalMachine32 };
    enum class ValueType : std::uint32_t { kString, kDword, kBinary };

    // Opens `prefix` directly followed by `subkey`; a null prefix is the maker's key below "Software".
    // `machine` names a remote computer, as \\computer. A key that may be created can always be written.
    RegKey(Root root, const StringBase& subkey, bool readOnly, bool create, const wchar_t* prefix = nullptr,
           const wchar_t* machine = nullptr);
    // Opens a key below `parent`, in the same view.
    RegKey(const RegKey& parent, const StringBase& subkey, bool readOnly, bool create);
    ~RegKey();

    bool IsWow32View() const noexcept { return m_isWow32View; }

    // References to environment variables are not expanded.
    StringBase GetString(const StringBase& name) const;
    std::uint32_t GetDword(const StringBase& name) const;
    AutoBuffer GetBinary(const StringBase& name) const;
    ValueType GetValueType(const StringBase& name) const;

    // These answer `fallback` for a value that is missing or of another type.
    StringBase GetString(const StringBase& name, const StringBase& fallback) const;
    std::uint32_t GetDword(const StringBase& name, std::uint32_t fallback) const;

    void SetString(const StringBase& name, const StringBase& value);
    void SetDword(const StringBase& name, std::uint32_t value);
    void SetBinary(const StringBase& name, const void* bytes, std::uint32_t count);

    void DeleteValue(const StringBase& name);
    // The subkey must have no subkeys of its own.
    void DeleteKey(const StringBase& name);

    Vector<StringBase> EnumerateSubkeys() const;
    Vector<StringBase> EnumerateValues() const;

private:
    class Connection;

    void Open(HKEY parent, const StringBase& path, bool readOnly, bool create, std::uint32_t line);

    std::unique_ptr<Connection> m_connection;  // null on the local machine; outlives the key
    KeyHandle m_key;
    bool m_isWow32View;
};

}  // namespace qo::pkl::osdep
