#pragma once

#include <cstdint>

#include "util/file/IFileIO.h"

namespace qo::util::file {

// A file that is created anew and written from front to back. It stays on disk.
class FileTemp {
public:
    explicit FileTemp(const StringBase& path) : m_io(OpenFileIO(path, false, OpenMode::Create)) {}

    void Write(std::uint64_t count, const void* data) { m_io->Write(count, data); }
    void WriteByte(std::uint8_t value) { Write(sizeof value, &value); }
    // Reports a failure, which the destructor cannot.
    void Close() { m_io->Close(); }

private:
    ComPtr<IFileIO> m_io;
};

}  // namespace qo::util::file
