#pragma once

#include "util/file/IFileIO.h"

namespace qo::util::file {

// Owns a scratch file in the user's temporary folder, which exists from the first Get until Release, the
// owner's end or the process's end.
class FileIOTmpPtr {
public:
    FileIOTmpPtr() = default;
    FileIOTmpPtr(const FileIOTmpPtr&) = delete;
    FileIOTmpPtr& operator=(const FileIOTmpPtr&) = delete;
    ~FileIOTmpPtr();

    IFileIO* Get();
    // The file is let go even when deleting it throws.
    void Release();

private:
    void Create();

    ComPtr<IFileIO> m_io;
};

}  // namespace qo::util::file
