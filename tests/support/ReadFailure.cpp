#include "support/ReadFailure.h"

namespace liro::test {
namespace {

// Tells the files of a volume apart; 0 for a handle that is no file's.
ULONGLONG IndexOf(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info{};
    GetFileInformationByHandle(file, &info);
    return ULONGLONG{info.nFileIndexHigh} << 32 | info.nFileIndexLow;
}

ULONGLONG IndexOf(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    const ULONGLONG index = IndexOf(file);
    CloseHandle(file);
    return index;
}

}  // namespace

ReadFailure::ReadFailure(const std::wstring& path, int nth) : m_fileIndex(IndexOf(path)), m_readsLeft(nth) {
    current = this;
}

BOOL ReadFailure::Read(HANDLE file, void* data, DWORD count, DWORD* read, OVERLAPPED* overlapped) {
    if (IndexOf(file) != current->m_fileIndex || --current->m_readsLeft != 0)
        return ReadFile(file, data, count, read, overlapped);
    SetLastError(ERROR_CRC);
    return FALSE;
}

}  // namespace liro::test
