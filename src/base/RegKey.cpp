#include "base/RegKey.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/Exceptions.h"
#include "base/SafeInteger.h"
#include "base/SharedLibrary.h"

namespace qo::pkl::osdep {
namespace {

constexpr char kSource[] = "RegKey";
constexpr wchar_t kDefaultPrefix[] = L"Software\\Quorvant\\";
constexpr REGSAM kReadRights = READ_CONTROL | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS;
constexpr REGSAM kWriteRights = kReadRights | KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

void Check(LSTATUS status, std::uint32_t line) {
    if (status != ERROR_SUCCESS)
        Raise<WinError>(kSource, line, static_cast<std::uint32_t>(status));
}

void RequireType(bool matches, std::uint32_t line) {
    if (!matches)
        Raise<exception::InvalidOperation>(kSource, line);
}

HKEY PredefinedKey(RegKey::Root root) {
    switch (root) {
    case RegKey::Root::kCurrentUser:
        return HKEY_CURRENT_USER;
    case RegKey::Root::kLocalMachine:
    case RegKey::Root::kLocalMachine32:
        return HKEY_LOCAL_MACHINE;
    case RegKey::Root::kClassesRoot:
        return HKEY_CLASSES_ROOT;
    case RegKey::Root::kUsers:
        return HKEY_USERS;
    }
    throw exception::InvalidArgument();
}

struct Value {
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
};

Value ReadValue(HKEY key, const StringBase& name, std::uint32_t sizeLine, std::uint32_t readLine) {
    DWORD size = 0;
    Check(RegQueryValueExW(key, name.CStr(), nullptr, nullptr, nullptr, &size), sizeLine);
    // One byte more, since a null buffer would turn the read into another question for the size.
    Value value{.bytes = std::vector<BYTE>(std::size_t{size} + 1)};
    Check(RegQueryValueExW(key, name.CStr(), nullptr, &value.type, value.bytes.data(), &size), readLine);
    value.bytes.resize(size);
    return value;
}

void WriteValue(HKEY key, const StringBase& name, DWORD type, const void* bytes, DWORD count,
                std::uint32_t line) {
    Check(RegSetValueExW(key, name.CStr(), 0, type, static_cast<const BYTE*>(bytes), count), line);
}

// `enumerate` is RegEnumKeyExW or RegEnumValueW.
template <class Enumerate>
Vector<StringBase> ListNames(HKEY key, DWORD count, DWORD longest, Enumerate enumerate, std::uint32_t line) {
    Vector<StringBase> names(count);
    std::vector<wchar_t> name(std::size_t{longest} + 1);
    for (DWORD index = 0; index < count; ++index) {
        DWORD length = longest + 1;
        Check(enumerate(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr), line);
        names.PushBack(name.data());
    }
    return names;
}

}  // namespace

// A root key of another computer. Opening it sets up a network connection, which has to be ended by hand.
class RegKey::Connection {
public:
    Connection(const StringBase& machine, HKEY root) : m_share(machine + L"\\ipc$") {
        HKEY remoteRoot = nullptr;
        Check(RegConnectRegistryW(machine.CStr(), root, &remoteRoot), 130);
        m_root.reset(remoteRoot);
    }

    ~Connection() {
        m_root.reset();
        try {
            using Cancel = DWORD WINAPI(const wchar_t* name, DWORD flags, BOOL force);
            const SharedLibrary network(L"mpr.dll", true, false);
            auto* const cancel =
                reinterpret_cast<Cancel*>(network.GetSymbol("WNetCancelConnection2W", false));
            cancel(m_share.CStr(), 0, FALSE);
        } catch (const std::exception&) {
            // The connection then lasts until the user logs off, which harms nobody.
        }
    }

    HKEY Root() const noexcept { return m_root.get(); }

private:
    StringBase m_share;
    KeyHandle m_root;
};

RegKey::RegKey(Root root, const StringBase& subkey, bool readOnly, bool create, const wchar_t* prefix,
               const wchar_t* machine)
    : m_isWow32View(root == Root::kLocalMachine32) {
    if (machine && *machine)
        m_connection = std::make_unique<Connection>(machine, PredefinedKey(root));
    Open(m_connection ? m_connection->Root() : PredefinedKey(root),
         (prefix ? prefix : kDefaultPrefix) + subkey, readOnly, create, 159);
}

RegKey::RegKey(const RegKey& parent, const StringBase& subkey, bool readOnly, bool create)
    : m_isWow32View(parent.m_isWow32View) {
    Open(parent.m_key.get(), subkey, readOnly, create, 212);
}

RegKey::~RegKey() = default;

void RegKey::Open(HKEY parent, const StringBase& path, bool readOnly, bool create, std::uint32_t line) {
    const REGSAM rights =
        (readOnly && !create ? kReadRights : kWriteRights) | (m_isWow32View ? KEY_WOW64_32KEY : 0);
    HKEY key = nullptr;
    Check(create ? RegCreateKeyExW(parent, path.CStr(), 0, nullptr, REG_OPTION_NON_VOLATILE, rights, nullptr,
                                   &key, nullptr)
                 : RegOpenKeyExW(parent, path.CStr(), 0, rights, &key),
          line);
    m_key.reset(key);
}

StringBase RegKey::GetString(const StringBase& name) const {
    const Value value = ReadValue(m_key.get(), name, 284, 291);
    RequireType(value.type == REG_SZ || value.type == REG_EXPAND_SZ, 298);
    // The stored text need not end in a NUL.
    std::wstring text(value.bytes.size() / sizeof(wchar_t), L'\0');
    std::copy_n(value.bytes.begin(), text.size() * sizeof(wchar_t), reinterpret_cast<BYTE*>(text.data()));
    return text.c_str();
}

std::uint32_t RegKey::GetDword(const StringBase& name) const {
    const Value value = ReadValue(m_key.get(), name, 311, 318);
    std::uint32_t number = 0;
    RequireType(value.type == REG_DWORD && value.bytes.size() >= sizeof number, 323);
    std::memcpy(&number, value.bytes.data(), sizeof number);
    return number;
}

AutoBuffer RegKey::GetBinary(const StringBase& name) const {
    const Value value = ReadValue(m_key.get(), name, 336, 343);
    RequireType(value.type == REG_BINARY, 352);
    return AutoBuffer(value.bytes);
}

RegKey::ValueType RegKey::GetValueType(const StringBase& name) const {
    DWORD type = REG_NONE;
    Check(RegQueryValueExW(m_key.get(), name.CStr(), nullptr, &type, nullptr, nullptr), 410);
    if (type == REG_SZ)
        return ValueType::kString;
    if (type == REG_DWORD)
        return ValueType::kDword;
    RequireType(type == REG_BINARY, 421);
    return ValueType::kBinary;
}

StringBase RegKey::GetString(const StringBase& name, const StringBase& fallback) const {
    try {
        return GetString(name);
    } catch (const exception::Exception&) {
        return fallback;
    }
}

std::uint32_t RegKey::GetDword(const StringBase& name, std::uint32_t fallback) const {
    try {
        return GetDword(name);
    } catch (const exception::Exception&) {
        return fallback;
    }
}

void RegKey::SetString(const StringBase& name, const StringBase& value) {
    WriteValue(m_key.get(), name, REG_SZ, value.CStr(), SafeInteger::Double(value.Length() + 1), 369);
}

void RegKey::SetDword(const StringBase& name, std::uint32_t value) {
    WriteValue(m_key.get(), name, REG_DWORD, &value, sizeof value, 384);
}

void RegKey::SetBinary(const StringBase& name, const void* bytes, std::uint32_t count) {
    WriteValue(m_key.get(), name, REG_BINARY, bytes, count, 399);
}

void RegKey::DeleteValue(const StringBase& name) {
    Check(RegDeleteValueW(m_key.get(), name.CStr()), 432);
}

void RegKey::DeleteKey(const StringBase& name) {
    Check(RegDeleteKeyW(m_key.get(), name.CStr()), 442);
}

Vector<StringBase> RegKey::EnumerateSubkeys() const {
    DWORD count = 0;
    DWORD longest = 0;
    Check(RegQueryInfoKeyW(m_key.get(), nullptr, nullptr, nullptr, &count, &longest, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr),
          459);
    return ListNames(m_key.get(), count, longest, RegEnumKeyExW, 476);
}

Vector<StringBase> RegKey::EnumerateValues() const {
    DWORD count = 0;
    DWORD longest = 0;
    Check(RegQueryInfoKeyW(m_key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                           &longest, nullptr, nullptr, nullptr),
          502);
    return ListNames(m_key.get(), count, longest, RegEnumValueW, 519);
}

}  // namespace qo::pkl::osdep
