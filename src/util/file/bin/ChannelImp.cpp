/*
 * Reads and writes the values of one channel by turning value indexes into file positions. m_info
 * tells where the values lie, while the file does the input and output, finds room when the
 * channel grows and reports the new place through the setters here. Reading handles contiguous and
 * record layouts; the changing methods start with CheckWritable, which admits only contiguous
 * channels of fixed size. The link to the file can turn null, so File() checks it before use.
 */
#include "util/file/bin/ChannelImp.h"

#include <algorithm>
#include <utility>

#include "util/file/Exception.h"
#include "util/file/bin/FileImp.h"

namespace qo::util::file::bin {

std::uint64_t BytesOf(const ChannelInfo& info, std::uint64_t count) {
    // Dividing the limit first keeps the product below from overflowing.
    if (count > kMaxFilePosition / info.ValueSize())
        throw Exception(tStatus::InvalidArgument, L"Parameter Range!");
    return count * info.ValueSize();
}

ChannelImp::ChannelImp(const FileLink& file, DataTypeCode type, ByteOrder byteOrder)
    : ChannelImp(file, {.path = (*file)->GetPath(), .dataType = type, .byteOrder = byteOrder}) {}

ChannelImp::ChannelImp(FileLink file, ChannelInfo info) : m_info(std::move(info)), m_file(std::move(file)) {
    m_info.reserved = m_info.count;
    // Records that hold nothing but the value are plain consecutive values: 8-byte values with
    // stride 8, position 100 and record offset 4 become position 104 with stride 0. Without a
    // count the stride stays, because GetSize divides by it when the size follows from the file's.
    if (m_info.stride == m_info.ValueSize() && m_info.count != 0) {
        m_info.stride = 0;
        m_info.position += std::exchange(m_info.recordOffset, 0);
    }
    if (m_info.byteOrder == ByteOrder::FileDefault)
        m_info.byteOrder = File().GetDefaultByteOrder();
}

// Growth tries the room at the channel's own place, then a free block, then the end of the file;
// the last two copy the data and change the position. An equal size changes nothing.
void ChannelImp::Resize(std::uint64_t size) {
    CheckWritable();
    FileImp& file = File();
    if (size < m_info.count) {
        file.Free(m_info.position + BytesOf(m_info, size), BytesOf(m_info, m_info.count - size));
        m_info.count = m_info.reserved = size;
    } else if (size > m_info.count && !file.GrowInPlace(*this, size) && !file.MoveToFreeBlock(*this, size)) {
        file.MoveToEnd(*this, size);
    }
}

std::uint64_t ChannelImp::GetSize() const {
    if (m_info.fixedSize)
        return m_info.count;
    const std::uint64_t fileSize = File().GetFileSize();
    // These tests keep the unsigned subtractions below from wrapping. With a file of 100 bytes,
    // position 20, record offset 4 and stride 10, 76 bytes remain and give 7 records.
    if (m_info.stride == 0 || m_info.position > fileSize || m_info.recordOffset > fileSize - m_info.position)
        return 0;
    return (fileSize - m_info.position - m_info.recordOffset) / m_info.stride * m_info.valuesPerBlock;
}

void ChannelImp::Delete() {
    CheckWritable();
    if (m_deleted)
        throw Exception(tStatus::ChannelDeleted, L"Has been deleted before");
    File().RemoveChannel(*this);
    m_deleted = true;
}

std::uint64_t ChannelImp::ReadValues(DataTypeCode type, std::uint64_t index, std::uint64_t count,
                                     void* values) {
    if (type != m_info.dataType)
        throw Exception(tStatus::TypeMismatch, L"Invalid datatype! No automatical conversion is done!");
    const std::uint64_t size = GetSize();
    if (index >= size || count == 0)
        return 0;
    // The range is cut to what exists: a request for 10 values at index 95 of 100 reads and
    // answers 5.
    count = std::min(count, size - index);
    if (m_info.stride == 0)
        File().ReadAt(m_info.position + BytesOf(m_info, index), BytesOf(m_info, count), values);
    else
        File().ReadBlocks(m_info, index, count, values);
    if (m_info.byteOrder == ByteOrder::BigEndian)
        SwapByteOrder(values, count, m_info.ValueSize());
    return count;
}

void ChannelImp::WriteValues(DataTypeCode type, std::uint64_t index, std::uint64_t count,
                             const void* values) {
    CheckWritable();
    if (type != m_info.dataType)
        throw Exception(tStatus::TypeMismatch, L"Value type differs");
    const std::uint64_t bytes = BytesOf(m_info, count);
    if (m_info.count == 0) {
        if (index != 0)
            throw Exception(tStatus::InvalidArgument, L"Unable to create new channel with value offset != 0");
        m_info.position = File().Allocate(bytes, values);
        m_info.count = m_info.reserved = count;
        return;
    }
    const std::uint64_t offset = BytesOf(m_info, index);
    // Resize can move the data, so m_info.position is read only after it.
    if (m_info.count < index + count)
        Resize(index + count);
    File().WriteAt(m_info.position + offset, bytes, values);
}

IFile* ChannelImp::GetFile() const {
    return *m_file;
}

void ChannelImp::Fill(std::uint8_t value) {
    CheckWritable();
    File().FillAt(m_info.position, BytesOf(m_info, m_info.reserved), value);
}

// The objects trade contents but stay where the files list them, so a channel can afterwards
// belong to a file whose list lacks it. A null or foreign `other` fails the cast and throws.
void ChannelImp::Swap(IChannel* other) {
    CheckWritable();
    auto* const partner = dynamic_cast<ChannelImp*>(other);
    if (!partner)
        throw Exception(tStatus::ForeignChannel, L"Unable to swap this channels because of different types!");
    std::swap(m_info, partner->m_info);
    std::swap(m_file, partner->m_file);
    std::swap(m_deleted, partner->m_deleted);
}

void ChannelImp::CheckWritable() const {
    if (!m_info.fixedSize) {
        throw Exception(tStatus::WriteProtected,
                        L"Write access is not implemented for channels that do not have a fixed size!");
    }
    if (m_info.stride != 0)
        throw Exception(tStatus::WriteProtected, L"Write access is not implemented for block mode channels!");
    if (File().IsWriteProtected())
        throw Exception(tStatus::WriteProtected, L"Try to write to protected file!");
}

void ChannelImp::SetPosition(std::uint64_t position) {
    CheckWritable();
    m_info.position = position;
}

void ChannelImp::SetSize(std::uint64_t count, std::uint64_t reserved) {
    CheckWritable();
    m_info.count = count;
    m_info.reserved = reserved;
}

// Throws once the file's destructor has cleared the shared pointer, for channels that outlive it.
FileImp& ChannelImp::File() const {
    if (!*m_file)
        throw Exception(tStatus::InvalidState, L"FileIO invalid!");
    return **m_file;
}

}  // namespace qo::util::file::bin
