#include "util/file/IFileIO.h"

#include <algorithm>

#include "util/file/ByteBuffer.h"
#include "util/file/Exception.h"

namespace qo::util::file {

void IFileIO::ReadExact(std::uint64_t count, void* data) {
    if (Read(count, data) < count)
        throw Exception::EndOfData();
}

void IFileIO::ReadAt(std::uint64_t position, std::uint64_t count, void* data) {
    if (ReadSomeAt(position, count, data) < count)
        throw Exception::EndOfData();
}

std::uint8_t IFileIO::ReadByteAt(std::uint64_t position) {
    std::uint8_t value = 0;
    ReadAt(position, sizeof value, &value);
    return value;
}

void IFileIO::WriteByteAt(std::uint64_t position, std::uint8_t value) {
    WriteAt(position, sizeof value, &value);
}

void IFileIO::FillAt(std::uint64_t position, std::uint64_t count, std::uint8_t value) {
    const std::uint64_t chunk = std::min(GetMaxBufferSize(), count);
    const ByteBuffer buffer(chunk, value);
    Seek(position);
    for (std::uint64_t done = 0; done < count; done += chunk)
        Write(std::min(chunk, count - done), buffer.At(0));
}

ComPtr<IFileIO> OpenFileIO(const StringBase& path, bool readOnly, OpenMode mode) {
    ComPtr<IFileIO> io = CreateFileIO(path, readOnly);
    io->Open(mode);
    return io;
}

}  // namespace qo::util::file
