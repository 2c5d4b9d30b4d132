#include "util/file/FileBase.h"

#include <algorithm>

#include "util/file/ByteBuffer.h"
#include "util/file/Exception.h"

namespace qo::util::file {

FileBase::FileBase(IFileIO* io, bool readOnly) : m_io(io), m_readOnly(readOnly) {
    if (!io)
        throw Exception(tStatus::InvalidState, L"FileIO invalid!");
    m_size = io->GetSize();
}

FileBase::FileBase(const StringBase& path, OpenMode mode, bool readOnly)
    : FileBase(OpenFileIO(path, readOnly, mode).Get(), readOnly) {}

std::uint8_t FileBase::ReadByte() {
    std::uint8_t value = 0;
    ReadExact(sizeof value, &value);
    return value;
}

void FileBase::WriteAt(std::uint64_t position, std::uint64_t count, const void* data) {
    m_io->WriteAt(position, count, data);
    m_size = std::max(m_size, position + count);
}

void FileBase::FillAt(std::uint64_t position, std::uint64_t count, std::uint8_t value) {
    m_io->FillAt(position, count, value);
    m_size = std::max(m_size, position + count);
}

std::uint64_t FileBase::Append(std::uint64_t count, const void* data) {
    const std::uint64_t position = m_size;
    WriteAt(position, count, data);
    return position;
}

std::uint64_t FileBase::Extend(std::uint64_t count) {
    const std::uint64_t position = m_size;
    FillAt(position, count, 0);
    return position;
}

void FileBase::CopyRange(std::uint64_t from, std::uint64_t count, std::uint64_t to) {
    const std::uint64_t chunk = std::min(m_io->GetMaxBufferSize(), count);
    const ByteBuffer buffer(chunk);
    for (std::uint64_t done = 0; done < count; done += chunk) {
        const std::uint64_t size = std::min(chunk, count - done);
        ReadAt(from + done, size, buffer.At(0));
        WriteAt(to + done, size, buffer.At(0));
    }
    m_size = std::max(m_size, to + count);
}

void FileBase::Flush() {
    if (!m_readOnly)
        m_io->Flush();
}

void FileBase::Close() {
    m_size = 0;
    m_io->Close();
}

void FileBase::Reopen() {
    m_io->Close();
    m_io->Open(OpenMode::Existing);
    m_size = m_io->GetSize();
}

void FileBase::Delete() {
    Close();
    m_io->Delete();
}

}  // namespace qo::util::file
