#pragma once

#include <filesystem>
#include <iterator>
#include <string>

#include "base/WinApi.h"
#include "support/TempFolder.h"

namespace liro::test {

// While it lives, the process's scratch files go to a folder of its own.
class ScratchFolder {
public:
    ScratchFolder() { SetEnvironmentVariableW(L"TMP", m_folder.Path().c_str()); }
    ~ScratchFolder() { SetEnvironmentVariableW(L"TMP", m_folder.Path().parent_path().c_str()); }

    const std::filesystem::path& Path() const { return m_folder.Path(); }
    std::ptrdiff_t FileCount() const {
        return std::distance(std::filesystem::directory_iterator(Path()), {});
    }

private:
    TempFolder m_folder;
};

}  // namespace liro::test
