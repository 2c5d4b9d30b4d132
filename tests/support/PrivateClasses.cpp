#include "support/PrivateClasses.h"

#include <array>

namespace liro::test {
namespace {

qo::KeyHandle CreateKey(HKEY parent, const std::wstring& path) {
    HKEY key = nullptr;
    RegCreateKeyExW(parent, path.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                    nullptr);
    return qo::KeyHandle(key);
}

}  // namespace

PrivateClasses::PrivateClasses() : m_root(CreateKey(HKEY_CURRENT_USER, m_path)) {
    RegOverridePredefKey(HKEY_CLASSES_ROOT, m_root.get());
}

PrivateClasses::~PrivateClasses() {
    RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, m_path.c_str());
}

void PrivateClasses::Set(REFCLSID clsid, const std::wstring& subkey, const std::wstring& value) const {
    std::array<wchar_t, MAX_PATH> id{};
    StringFromGUID2(clsid, id.data(), MAX_PATH);
    const auto key = CreateKey(m_root.get(), std::wstring(L"CLSID\\") + id.data() + L'\\' + subkey);
    RegSetValueExW(key.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() * sizeof(wchar_t)));
}

}  // namespace liro::test
