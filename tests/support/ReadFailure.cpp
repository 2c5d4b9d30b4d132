#include "support/ReadFailure.h"

#include <stdexcept>
#include <string_view>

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

template <class T>
T* At(HMODULE module, ULONGLONG offset) {
    return reinterpret_cast<T*>(reinterpret_cast<char*>(module) + offset);
}

ULONGLONG& ImportSlot(HMODULE module, std::string_view function) {
    const auto* headers = At<IMAGE_NT_HEADERS>(module, At<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (auto* library = At<IMAGE_IMPORT_DESCRIPTOR>(module, imports); library->Name; ++library) {
        auto* slot = At<ULONGLONG>(module, library->FirstThunk);
        for (auto* name = At<ULONGLONG>(module, library->OriginalFirstThunk); *name; ++name, ++slot) {
            if (!IMAGE_SNAP_BY_ORDINAL(*name) &&
                function == At<char>(module, *name + offsetof(IMAGE_IMPORT_BY_NAME, Name)))
                return *slot;
        }
    }
    throw std::runtime_error("the DLL does not import " + std::string(function));
}

void RouteReads(HMODULE module, decltype(ReadFile)* target) {
    ULONGLONG& slot = ImportSlot(module, "ReadFile");
    DWORD protection = 0;
    VirtualProtect(&slot, sizeof slot, PAGE_READWRITE, &protection);
    slot = reinterpret_cast<ULONGLONG>(target);
    VirtualProtect(&slot, sizeof slot, protection, &protection);
}

}  // namespace

ReadFailure::ReadFailure(const std::wstring& path, int nth) : m_fileIndex(IndexOf(path)), m_readsLeft(nth) {
    RouteReads(m_library.Module(), Read);
    current = this;
}

ReadFailure::~ReadFailure() {
    RouteReads(m_library.Module(), ReadFile);
}

BOOL ReadFailure::Read(HANDLE file, void* data, DWORD count, DWORD* read, OVERLAPPED* overlapped) {
    if (IndexOf(file) != current->m_fileIndex || --current->m_readsLeft != 0)
        return ReadFile(file, data, count, read, overlapped);
    SetLastError(ERROR_CRC);
    return FALSE;
}

}  // namespace liro::test
