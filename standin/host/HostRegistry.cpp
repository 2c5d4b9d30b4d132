#include "host/HostRegistry.h"

#include <system_error>

namespace liro::standin {
namespace {

void Check(LSTATUS status) {
    if (status != ERROR_SUCCESS)
        throw std::system_error(status, std::system_category(),
                                "can't write the stand-in host's registry key");
}

qo::KeyHandle CreateVolatileKey(HKEY parent, const wchar_t* path) {
    HKEY key = nullptr;
    Check(RegCreateKeyExW(parent, path, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                          nullptr));
    return qo::KeyHandle(key);
}

}  // namespace

HostRegistry& HostRegistry::Instance() {
    static HostRegistry registry;
    return registry;
}

HostRegistry::HostRegistry() : m_path(L"Software\\LiroStandIn" + std::to_wstring(GetCurrentProcessId())) {
    // A killed process of the same number may have left its key.
    RegDeleteTreeW(HKEY_CURRENT_USER, m_path.c_str());
    m_machine = CreateVolatileKey(HKEY_CURRENT_USER, m_path.c_str());
    m_host = CreateVolatileKey(m_machine.get(), L"Software\\Quorvant\\Common\\QAR");
    Check(RegOverridePredefKey(HKEY_LOCAL_MACHINE, m_machine.get()));
}

HostRegistry::~HostRegistry() {
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, m_path.c_str());
}

void HostRegistry::Set(const wchar_t* name, const std::wstring& folder) {
    if (folder.empty()) {
        RegDeleteValueW(m_host.get(), name);
        return;
    }
    Check(RegSetValueExW(m_host.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                         static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t))));
}

std::wstring ProgramFolder() {
    constexpr DWORD kLongestPath = 32'768;
    std::wstring path(kLongestPath, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), kLongestPath));
    return path.substr(0, path.rfind(L'\\') + 1);
}

}  // namespace liro::standin
