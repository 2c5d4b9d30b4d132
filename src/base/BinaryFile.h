#pragma once

#include <cstdint>

#include "base/StringBase.h"

namespace qo::pkl::osdep {

// Owns one file descriptor of the C runtime. Read, Write and Seek answer -1 on failure and on a closed file;
// the other operations throw PosixError.
class BinaryFile {
public:
    static constexpr std::uint32_t ModeRead = 1;
    static constexpr std::uint32_t ModeWrite = 2;
    static constexpr std::uint32_t ModeReadWrite = 4;
    static constexpr std::uint32_t ModeTruncate = 8;
    static constexpr std::uint32_t ModeCreate = 16;

    BinaryFile() noexcept = default;
    BinaryFile(const StringBase& path, std::uint32_t mode) { Open(path, mode); }
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;
    ~BinaryFile() { Close(); }

    // Fails while a file is open.
    void Open(const StringBase& path, std::uint32_t mode);
    bool IsOpen() const noexcept { return m_descriptor != kClosed; }
    void Close() noexcept;

    // Answer the number of bytes moved. A count beyond 32 bits throws OutOfRange.
    std::int32_t Read(void* buffer, std::uint64_t count);
    std::int32_t Write(const void* buffer, std::uint64_t count);

    // `origin` is SEEK_SET, SEEK_CUR or SEEK_END; answers the new position.
    std::int32_t Seek(std::int32_t offset, int origin) noexcept;

    // These do nothing to a closed file.
    void Commit();
    void SetSize(std::int32_t length);

private:
    static constexpr int kClosed = -1;

    int m_descriptor = kClosed;
};

}  // namespace qo::pkl::osdep
