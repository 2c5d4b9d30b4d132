#include "datacache/RegistryKey.h"

#include "base/Exceptions.h"

namespace DataCache {
namespace {

using qo::pkl::osdep::RegKey;

constexpr wchar_t kNoPrefix[] = L"";

// False when the operation fails for another reason than a lack of memory.
template <class Operation>
bool Succeeds(Operation operation) {
    try {
        operation();
        return true;
    } catch (const qo::pkl::exception::Exception&) {
        return false;
    }
}

RegKey OpenForWriting(const RegKey& key) {
    return RegKey(key, L"", /*readOnly=*/false, /*create=*/false);
}

}  // namespace

RegistryKey::RegistryKey(RegistryRoot root, const wchar_t* path) {
    if (root <= RegistryRoot::kUsers)
        Succeeds([&] { m_key.emplace(root, path, /*readOnly=*/true, /*create=*/false, kNoPrefix); });
}

StringBase RegistryKey::ReadString(const wchar_t* name, const StringBase& fallback) const {
    return m_key ? m_key->GetString(name, fallback) : fallback;
}

std::int32_t RegistryKey::ReadDword(const wchar_t* name, std::int32_t fallback) const {
    return m_key ? static_cast<std::int32_t>(m_key->GetDword(name, static_cast<std::uint32_t>(fallback)))
                 : fallback;
}

std::vector<StringBase> RegistryKey::EnumerateSubkeys() const {
    qo::pkl::Vector<StringBase> names;
    if (m_key)
        Succeeds([&] { names = m_key->EnumerateSubkeys(); });
    return {names.begin(), names.end()};
}

std::vector<StringBase> RegistryKey::EnumerateStringValues() const {
    qo::pkl::Vector<StringBase> names;
    if (m_key)
        Succeeds([&] { names = m_key->EnumerateValues(); });
    std::vector<StringBase> texts;
    for (const StringBase& name : names) {
        Succeeds([&] {
            if (m_key->GetValueType(name) == RegKey::ValueType::kString)
                texts.push_back(m_key->GetString(name));
        });
    }
    return texts;
}

bool RegistryKey::SetDword(const wchar_t* name, std::uint32_t value) {
    return m_key && Succeeds([&] { OpenForWriting(*m_key).SetDword(name, value); });
}

bool RegistryKey::SetString(const wchar_t* name, const StringBase& text) {
    return m_key && Succeeds([&] { OpenForWriting(*m_key).SetString(name, text); });
}

bool RegistryKey::DeleteValue(const wchar_t* name) {
    return m_key && Succeeds([&] { OpenForWriting(*m_key).DeleteValue(name); });
}

bool RegistryKey::DeleteKey(RegistryRoot root, const wchar_t* path) {
    RegistryKey top(root, L"");
    return top.m_key && Succeeds([&] { top.m_key->DeleteKey(path); });
}

}  // namespace DataCache
