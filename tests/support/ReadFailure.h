#pragma once

#include <string>

#include "host/PluginLibrary.h"
#include "support/ImportRoute.h"

namespace liro::test {

// While it lives, the system fails one of the DLL's reads of a file. There can be only one at a time.
class ReadFailure {
public:
    // `nth` counts the reads of that file from 1.
    ReadFailure(const std::wstring& path, int nth);
    ReadFailure(const ReadFailure&) = delete;
    ReadFailure& operator=(const ReadFailure&) = delete;

    bool Happened() const { return m_readsLeft <= 0; }

private:
    static BOOL WINAPI Read(HANDLE file, void* data, DWORD count, DWORD* read, OVERLAPPED* overlapped);

    static inline ReadFailure* current = nullptr;

    standin::PluginLibrary m_library;
    ULONGLONG m_fileIndex;
    int m_readsLeft;
    ImportRoute m_route{m_library.Module(), "ReadFile", Read};
};

}  // namespace liro::test
