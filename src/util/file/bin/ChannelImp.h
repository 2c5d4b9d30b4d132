#pragma once

#include <cstdint>
#include <memory>

#include "base/RefCounted.h"
#include "util/file/bin/IChannel.h"

namespace qo::util::file::bin {

class FileImp;

// Points to a file until that is destroyed. Swap can take a channel to a file that does not list it, so the
// file clears this one shared pointer and not its channels' own.
using FileLink = std::shared_ptr<FileImp*>;

// A channel of a FileImp, which finds the room for it.
class ChannelImp final : public RefCounted<IChannel> {
public:
    ChannelImp(const FileLink& file, DataTypeCode type, ByteOrder byteOrder);
    ChannelImp(FileLink file, ChannelInfo info);

    void Resize(std::uint64_t size) override;
    std::uint64_t GetSize() const override;
    bool IsDeleted() const override { return m_deleted; }
    void Delete() override;
    std::uint64_t ReadValues(DataTypeCode type, std::uint64_t index, std::uint64_t count,
                             void* values) override;
    void WriteValues(DataTypeCode type, std::uint64_t index, std::uint64_t count,
                     const void* values) override;
    IFile* GetFile() const override;
    const ChannelInfo& GetInfo() const override { return m_info; }
    void Fill(std::uint8_t value) override;
    void Swap(IChannel* other) override;

    // For the file, which has moved the data or found them room.
    void CheckWritable() const;
    void SetPosition(std::uint64_t position);
    void SetSize(std::uint64_t count, std::uint64_t reserved);
    void ResetInfo() { m_info.Reset(); }

private:
    FileImp& File() const;

    ChannelInfo m_info;
    FileLink m_file;
    bool m_deleted = false;
};

// The bytes of so many values of a channel. Throws InvalidArgument when no file could hold them.
std::uint64_t BytesOf(const ChannelInfo& info, std::uint64_t count);

}  // namespace qo::util::file::bin
