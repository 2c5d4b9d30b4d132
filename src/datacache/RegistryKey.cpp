#include "datacache/RegistryKey.h"

#include <array>
#include <string>

namespace DataCache {
namespace {

constexpr REGSAM kReadAccess = READ_CONTROL | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS;

HKEY HandleOf(RegistryRoot root) noexcept {
    const std::array roots{HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT, HKEY_USERS};
    const auto code = static_cast<std::size_t>(root);
    return code < roots.size() ? roots[code] : nullptr;
}

qo::KeyHandle Open(HKEY parent, const wchar_t* path, REGSAM access) noexcept {
    HKEY key = nullptr;
    return qo::KeyHandle(parent && RegOpenKeyExW(parent, path, 0, access, &key) == ERROR_SUCCESS ? key
                                                                                                 : nullptr);
}

// A text in the registry need not end in a NUL, but the buffer does.
std::wstring BufferFor(DWORD bytes) {
    return std::wstring(bytes / sizeof(wchar_t) + 1, L'\0');
}

BYTE* BytesOf(void* data) noexcept {
    return static_cast<BYTE*>(data);
}

}  // namespace

RegistryKey::RegistryKey(RegistryRoot root, const wchar_t* path)
    : m_key(Open(HandleOf(root), path, kReadAccess)) {}

StringBase RegistryKey::ReadString(const wchar_t* name, const StringBase& fallback) const {
    DWORD size = 0;
    if (!m_key || RegQueryValueExW(m_key.get(), name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return fallback;
    std::wstring text = BufferFor(size);
    DWORD type = REG_NONE;
    const LSTATUS result = RegQueryValueExW(m_key.get(), name, nullptr, &type, BytesOf(text.data()), &size);
    return result == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ) ? text.c_str() : fallback;
}

std::int32_t RegistryKey::ReadDword(const wchar_t* name, std::int32_t fallback) const {
    std::int32_t value = 0;
    DWORD size = sizeof(value);
    DWORD type = REG_NONE;
    const bool read =
        m_key && RegQueryValueExW(m_key.get(), name, nullptr, &type, BytesOf(&value), &size) == ERROR_SUCCESS;
    return read && type == REG_DWORD ? value : fallback;
}

std::vector<StringBase> RegistryKey::EnumerateSubkeys() const {
    constexpr DWORD kMaxKeyName = 255;
    std::vector<StringBase> names;
    std::array<wchar_t, kMaxKeyName + 1> name{};
    for (DWORD index = 0;
         m_key && RegEnumKeyW(m_key.get(), index, name.data(), kMaxKeyName + 1) == ERROR_SUCCESS; ++index)
        names.emplace_back(name.data());
    return names;
}

std::vector<StringBase> RegistryKey::EnumerateStringValues() const {
    std::vector<StringBase> texts;
    DWORD longestName = 0;
    if (!m_key || RegQueryInfoKeyW(m_key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   &longestName, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return texts;
    std::wstring name(longestName + 1, L'\0');
    for (DWORD index = 0;; ++index) {
        DWORD length = longestName + 1;
        DWORD type = REG_NONE;
        if (RegEnumValueW(m_key.get(), index, name.data(), &length, nullptr, &type, nullptr, nullptr) !=
            ERROR_SUCCESS)
            return texts;
        if (type == REG_SZ)
            texts.push_back(ReadString(name.c_str()));
    }
}

bool RegistryKey::SetValue(const wchar_t* name, DWORD type, const void* data, std::size_t size) {
    const qo::KeyHandle key = Open(m_key.get(), L"", KEY_SET_VALUE);
    return key && RegSetValueExW(key.get(), name, 0, type, static_cast<const BYTE*>(data),
                                 static_cast<DWORD>(size)) == ERROR_SUCCESS;
}

bool RegistryKey::SetDword(const wchar_t* name, std::uint32_t value) {
    return SetValue(name, REG_DWORD, &value, sizeof(value));
}

bool RegistryKey::SetString(const wchar_t* name, const StringBase& text) {
    return SetValue(name, REG_SZ, text.CStr(), (text.Length() + 1) * sizeof(wchar_t));
}

bool RegistryKey::DeleteValue(const wchar_t* name) {
    const qo::KeyHandle key = Open(m_key.get(), L"", KEY_SET_VALUE);
    return key && RegDeleteValueW(key.get(), name) == ERROR_SUCCESS;
}

bool RegistryKey::DeleteKey(RegistryRoot root, const wchar_t* path) {
    return HandleOf(root) && RegDeleteKeyW(HandleOf(root), path) == ERROR_SUCCESS;
}

}  // namespace DataCache
