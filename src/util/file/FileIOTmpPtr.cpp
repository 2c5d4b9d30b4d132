#include "util/file/FileIOTmpPtr.h"

#include <utility>

#include "util/file/Exception.h"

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
    wchar_t folder[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH)
        throw Exception(tStatus::OpenFailed, L"Counld not determine temp path!");
    m_io = CreateScratchFileIO(folder);
}

}  // namespace qo::util::file
