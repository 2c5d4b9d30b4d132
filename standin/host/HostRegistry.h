#pragma once

#include <string>

#include "base/UniqueHandle.h"

namespace liro::standin {

// The host's registry values (`binDir` and the like), private to this process: from the first use on,
// HKEY_LOCAL_MACHINE is a volatile key of its own. A real host's settings and parallel runs stay undisturbed.
class HostRegistry {
public:
    static HostRegistry& Instance();

    // Sets a folder value under the host's key; the empty text removes it.
    void Set(const wchar_t* name, const std::wstring& folder);

private:
    HostRegistry();
    ~HostRegistry();

    std::wstring m_path;
    qo::KeyHandle m_machine;
    qo::KeyHandle m_host;
};

// The folder of the running program, where the build puts the DLLs too. It ends in a backslash.
std::wstring ProgramFolder();

}  // namespace liro::standin
