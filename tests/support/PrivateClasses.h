#pragma once

#include <string>

#include "base/UniqueHandle.h"

namespace liro::test {

// While it lives, this process sees an HKEY_CLASSES_ROOT of its own, which starts empty.
class PrivateClasses {
public:
    PrivateClasses();
    ~PrivateClasses();

    // Sets the default value of "CLSID\{...}\SUBKEY", without a terminator.
    void Set(REFCLSID clsid, const std::wstring& subkey, const std::wstring& value) const;

private:
    std::wstring m_path = L"Software\\LiroClasses" + std::to_wstring(GetCurrentProcessId());
    qo::KeyHandle m_root;
};

}  // namespace liro::test
