#pragma once

#include <cstdint>
#include <vector>

#include "base/RefCounted.h"
#include "util/file/FileBase.h"
#include "util/file/bin/ChannelImp.h"
#include "util/file/bin/FileBlockRead.h"
#include "util/file/bin/IFile.h"
#include "util/file/bin/UnusedBlockManager.h"

namespace qo::util::file::bin {

// Keeps the channels of a binary file, and finds them room in it.
class FileImp final : public RefCounted<IFile> {
public:
    FileImp(FileBase file, ByteOrder defaultByteOrder);
    ~FileImp() override;

    ComPtr<IChannel> CreateChannel(const ChannelInfo& info) override;
    void DescribeRecords(const RecordLayout& layout) override;
    ComPtr<IChannel> CreateChannelWithValues(DataTypeCode type, std::uint64_t count, const void* values,
                                             ByteOrder byteOrder) override;
    ComPtr<IChannel> NewChannel(DataTypeCode type, ByteOrder byteOrder) override;
    ComPtr<IChannel> AppendChannel(IChannel* channel, std::uint64_t size) override;
    ComPtr<IChannel> AppendChannelCopy(IChannel* channel) override;
    void Save(std::int16_t threshold) override;
    void Flush() override;
    const StringBase& GetPath() const override { return m_file.GetPath(); }
    std::int16_t GetUnusedPercentage() const override;
    bool IsValidDataType(DataTypeCode type) const override;
    bool IsWriteProtected() const override { return m_file.IsReadOnly(); }
    std::uint64_t GetFileSize() const override { return m_file.GetSize(); }
    double GetGrowFactor() override;
    void SetGrowFactor(double factor, bool automatic) override;
    void ResetStatistics() override { m_counters = {}; }
    FileStatistics GetStatistics() const override;
    void RebuildFreeBlocks() override;

    // Moves the channels together at the front of the file, which keeps its length on disk. A channel can't
    // move by less than its own length.
    void Compact();

    // For the channels.
    void CheckWritable() const;
    ByteOrder GetDefaultByteOrder() const { return m_defaultByteOrder; }
    void ReadAt(std::uint64_t position, std::uint64_t count, void* data);
    void ReadBlocks(const ChannelInfo& info, std::uint64_t index, std::uint64_t count, void* values);
    void WriteAt(std::uint64_t position, std::uint64_t count, const void* data);
    void FillAt(std::uint64_t position, std::uint64_t count, std::uint8_t value);
    // Writes the data where there is room, and answers their position.
    std::uint64_t Allocate(std::uint64_t bytes, const void* data);
    void Free(std::uint64_t position, std::uint64_t bytes);
    void RemoveChannel(ChannelImp& channel);

    // The ways to grow a channel, cheapest first. The first two answer false when they find no room.
    bool GrowInPlace(ChannelImp& channel, std::uint64_t size);
    bool MoveToFreeBlock(ChannelImp& channel, std::uint64_t size);
    void MoveToEnd(ChannelImp& channel, std::uint64_t size);

private:
    using Channels = std::vector<ComPtr<ChannelImp>>;

    static constexpr double kFirstGrowMultiplier = 0.8;

    FileBase& FileToChange();
    std::vector<ChannelImp*> ChannelsByPosition() const;
    std::uint64_t CapacityFor(const IChannel& channel, std::uint64_t size);
    void CopyChannelData(const IChannel& channel, std::uint64_t position);
    std::uint64_t CopyToEnd(const IChannel& channel, std::uint64_t capacity);
    void Rehome(ChannelImp& channel, std::uint64_t position, std::uint64_t size, std::uint64_t capacity);
    void MoveChannelTo(ChannelImp& channel, std::uint64_t position);
    void ReleaseDeletedBlockChannels();
    void SaveThroughTempFile();
    void WriteCopy(const std::vector<ChannelImp*>& channels, const StringBase& path);
    StringBase MakeTempName() const;

    FileBase m_file;
    FileBlockRead m_reader;
    FileLink m_link;
    ByteOrder m_defaultByteOrder;
    Channels m_channels;
    // Their bytes are still in use, by the records that they were a part of.
    Channels m_deletedBlockChannels;
    UnusedBlockManager m_freeBlocks;
    FileStatistics m_counters;
    double m_growFactor = 1.0;
    double m_growMultiplier = kFirstGrowMultiplier;
    bool m_automaticGrowth = false;
};

}  // namespace qo::util::file::bin
