#include "util/file/NewFile.h"

#include <atomic>

#include "base/WinApi.h"
#include "util/file/Exception.h"

namespace qo::util::file {
namespace {

// The largest number that a temporary file's name can hold.
constexpr UINT kMaxTempFileNumber = 0xFFFF;

}  // namespace

std::wstring GetTempFolder() {
    wchar_t folder[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH)
        throw Exception(tStatus::OpenFailed, L"Counld not determine temp path!");
    return std::wstring(folder, length);
}

std::wstring MakeNewFile(const wchar_t* folder, std::wstring_view extension,
                         const std::function<bool(const wchar_t* path)>& make) {
    // Each process begins at a number of its own, so that two seldom try the same names.
    static std::atomic<UINT> nextNumber = GetTickCount() ^ GetCurrentProcessId();
    for (UINT attempt = 0; attempt < kMaxTempFileNumber; ++attempt) {
        wchar_t name[MAX_PATH];
        if (GetTempFileNameW(folder, L"QO", nextNumber++ % kMaxTempFileNumber + 1, name) == 0)
            break;
        std::wstring path(name);
        path.replace(path.rfind(L'.'), std::wstring::npos, extension);
        if (make(path.c_str()))
            return path;
        if (GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    throw Exception(tStatus::OpenFailed, L"Counld not determine temp file name!");
}

}  // namespace qo::util::file
