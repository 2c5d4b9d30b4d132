#pragma once

#include <cstdint>

#include "base/ComPtr.h"
#include "base/StringBase.h"

namespace qo::util::file {

enum class OpenMode : std::uint8_t { Create = 0, Existing = 1 };

// The last position that Seek can reach.
inline constexpr std::uint64_t kMaxFilePosition = INT64_MAX;

// One file. Failures throw Exception. An operation that needs the file opens it if it is closed; a writable
// file that is missing is then created.
//
// The operations that take a position leave the file pointer behind the bytes that they moved. Readers that
// share a file use only those, and so cannot disturb each other.
class IFileIO {
public:
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

    // Does nothing when the file is open. A read-only file is never created.
    virtual void Open(OpenMode mode) = 0;
    virtual void Close() = 0;
    virtual void Delete() = 0;
    virtual void Flush() = 0;
    virtual void Seek(std::uint64_t position) = 0;
    // Empties the file.
    virtual void Resize() = 0;

    // Both answer the number of bytes read, which is less than `count` only at the end of the file. Every
    // position at or beyond the end, however large, is the end.
    virtual std::uint64_t Read(std::uint64_t count, void* data) = 0;
    virtual std::uint64_t ReadSomeAt(std::uint64_t position, std::uint64_t count, void* data) = 0;

    virtual void Write(std::uint64_t count, const void* data) = 0;
    virtual void WriteAt(std::uint64_t position, std::uint64_t count, const void* data) = 0;

    virtual std::uint64_t GetSize() = 0;
    virtual const StringBase& GetPath() const = 0;
    // The largest buffer that an operation which works in chunks should allocate.
    virtual std::uint64_t GetMaxBufferSize() const = 0;

    // These throw Exception::EndOfData when the file has too few bytes.
    void ReadExact(std::uint64_t count, void* data);
    void ReadAt(std::uint64_t position, std::uint64_t count, void* data);
    std::uint8_t ReadByteAt(std::uint64_t position);

    void WriteByteAt(std::uint64_t position, std::uint8_t value);
    void FillAt(std::uint64_t position, std::uint64_t count, std::uint8_t value);

protected:
    ~IFileIO() = default;
};

// The file is not opened yet. Others may read a read-only file meanwhile; a writable one is not shared.
ComPtr<IFileIO> CreateFileIO(const StringBase& path, bool readOnly);

// A new, empty file in the folder, open for reading and writing, that the system deletes when it is closed or
// the process ends, however it ends. Once closed, the file is gone: every further operation on it throws.
ComPtr<IFileIO> CreateScratchFileIO(const wchar_t* folder);

// CreateFileIO, then Open.
ComPtr<IFileIO> OpenFileIO(const StringBase& path, bool readOnly, OpenMode mode = OpenMode::Existing);

}  // namespace qo::util::file
