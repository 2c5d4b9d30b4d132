#pragma once

#include <cstdint>

#include "util/file/IFileIO.h"
#include "util/file/bin/IChannel.h"
#include "util/file/bin/RecordLayout.h"

namespace qo::util::file::bin {

// How a file's free space is used. Sizes are in bytes; the counters run since the last ResetStatistics.
struct FileStatistics {
    std::uint32_t freeBlocks = 0;
    std::uint32_t deletedBlockChannels = 0;
    std::uint64_t smallestFreeBlock = 0;
    std::uint64_t largestFreeBlock = 0;
    std::uint64_t averageFreeBlock = 0;
    std::uint64_t allocationsFromFreeBlocks = 0;
    std::uint64_t growthsIntoFreeBlock = 0;
    std::uint64_t growthsAtEnd = 0;
    std::uint64_t movesToEnd = 0;
    std::uint64_t freeBlocksFoundByRebuild = 0;
};

// A binary file as a set of channels. The file itself says nothing about them: whoever opens it describes
// them. Failures throw Exception; whatever would change a read-only file throws WriteProtected.
class IFile {
public:
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

    // A channel over data that are there. The description must carry this file's path.
    virtual ComPtr<IChannel> CreateChannel(const ChannelInfo& info) = 0;
    // Lets the channels over the fields of these records share their passes over the file. It changes no
    // result, and reads nothing.
    virtual void DescribeRecords(const RecordLayout& layout) = 0;

    virtual ComPtr<IChannel> CreateChannelWithValues(DataTypeCode type, std::uint64_t count,
                                                     const void* values, ByteOrder byteOrder) = 0;
    virtual ComPtr<IChannel> NewChannel(DataTypeCode type, ByteOrder byteOrder) = 0;
    // A copy of one of this file's channels at the end of the file, with at least its size.
    virtual ComPtr<IChannel> AppendChannel(IChannel* channel, std::uint64_t size) = 0;
    virtual ComPtr<IChannel> AppendChannelCopy(IChannel* channel) = 0;

    // When more than `threshold` percent are unused, rewrites the file with nothing but its channels. If
    // that fails, the file and the channels are as they were.
    virtual void Save(std::int16_t threshold) = 0;
    virtual void Flush() = 0;

    virtual const StringBase& GetPath() const = 0;
    // 0 only when every byte is in use, 100 only when none is.
    virtual std::int16_t GetUnusedPercentage() const = 0;
    virtual bool IsValidDataType(DataTypeCode type) const = 0;
    virtual bool IsWriteProtected() const = 0;
    // As it was at opening, with this object's own writes.
    virtual std::uint64_t GetFileSize() const = 0;

    // By how much a growing channel multiplies its room. An automatic factor varies from call to call, so
    // that channels which grow side by side don't all move at once.
    virtual double GetGrowFactor() = 0;
    virtual void SetGrowFactor(double factor, bool automatic) = 0;

    virtual void ResetStatistics() = 0;
    virtual FileStatistics GetStatistics() const = 0;
    // Takes every byte that holds no value of a channel as free.
    virtual void RebuildFreeBlocks() = 0;

protected:
    ~IFile() = default;
};

ComPtr<IFile> CreateFile(IFileIO* io, ByteOrder defaultByteOrder, bool readOnly);
ComPtr<IFile> CreateFile(const StringBase& path, ByteOrder defaultByteOrder, OpenMode mode, bool readOnly);

}  // namespace qo::util::file::bin
