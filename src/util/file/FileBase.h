#pragma once

#include <cstdint>

#include "util/file/IFileIO.h"

namespace qo::util::file {

// An open file whose size is known without asking the system, as long as all writes go through here.
class FileBase {
public:
    FileBase(IFileIO* io, bool readOnly);
    FileBase(const StringBase& path, OpenMode mode, bool readOnly);

    const StringBase& GetPath() const { return m_io->GetPath(); }
    IFileIO* GetIO() const noexcept { return m_io.Get(); }
    std::uint64_t GetSize() const noexcept { return m_size; }
    void SetSize(std::uint64_t size) noexcept { m_size = size; }
    bool IsReadOnly() const noexcept { return m_readOnly; }

    void Seek(std::uint64_t position) { m_io->Seek(position); }
    void ReadAt(std::uint64_t position, std::uint64_t count, void* data) {
        m_io->ReadAt(position, count, data);
    }
    void ReadExact(std::uint64_t count, void* data) { m_io->ReadExact(count, data); }
    std::uint8_t ReadByte();

    void WriteAt(std::uint64_t position, std::uint64_t count, const void* data);
    void FillAt(std::uint64_t position, std::uint64_t count, std::uint8_t value);
    // Both answer the position of the new bytes; Extend writes zeros.
    std::uint64_t Append(std::uint64_t count, const void* data);
    std::uint64_t Extend(std::uint64_t count);
    // The ranges must not overlap.
    void CopyRange(std::uint64_t from, std::uint64_t count, std::uint64_t to);

    void Flush();
    void Close();
    void Reopen();
    void Delete();

private:
    ComPtr<IFileIO> m_io;
    std::uint64_t m_size = 0;
    bool m_readOnly;
};

}  // namespace qo::util::file
