#include "util/file/FileIOTmpPtr.h"

#include <utility>

#include "util/file/NewFile.h"

namespace qo::util::file {

FileIOTmpPtr::~FileIOTmpPtr() {
    try {
        Release();
    } catch (...) {
        // A scratch file that stays behind is better than a host that ends.
    }
}

IFileIO* FileIOTmpPtr::Get() {
    if (!m_io)
        Create();
    return m_io.Get();
}

void FileIOTmpPtr::Release() {
    if (const ComPtr<IFileIO> io = std::exchange(m_io, nullptr))
        io->Delete();
}

void FileIOTmpPtr::Create() {
    m_io = CreateScratchFileIO(GetTempFolder().c_str());
}

}  // namespace qo::util::file
