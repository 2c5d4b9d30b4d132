/*
 * Manages the space of one file that is divided among channels. m_channels lists them,
 * m_freeBlocks holds ranges given up for reuse, and a growing channel takes room at its own place,
 * in a free block or at the end. Channels read through m_reader, which keeps what it has read, so
 * their writes pass through FileToChange, which makes it forget. Save and Compact close the gaps,
 * the one through a temporary copy and the other in place, and give the channels new positions.
 */
#include "util/file/bin/FileImp.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/Path.h"
#include "base/SplitPath.h"
#include "base/UniqueHandle.h"
#include "util/file/Exception.h"
#include "util/file/FileTemp.h"
#include "util/file/MakeOrThrow.h"

namespace qo::util::file::bin {
namespace {

constexpr double kLastGrowMultiplier = 1.5;
constexpr double kGrowMultiplierStep = 0.05;
constexpr std::uint8_t kSpareRoomFill = 0xFF;
constexpr std::int16_t kAllUnused = 100;

bool CompareChannelOffset(const ChannelImp* a, const ChannelImp* b) {
    return a->GetInfo().position < b->GetInfo().position;
}

std::uint64_t UsedBytes(const ChannelInfo& info) {
    return BytesOf(info, info.count);
}

void RefuseBlockMode(const ChannelInfo& info) {
    if (info.IsBlockMode())
        throw Exception(tStatus::InvalidState, L"This method is not implemented for block mode!");
}

void RefuseShrinking(const IChannel& channel, std::uint64_t size) {
    if (size < channel.GetSize())
        throw Exception(tStatus::InvalidArgument, L"Size must be greater or equal to append a channel!");
}

ComPtr<IFile> MakeFile(FileBase file, ByteOrder defaultByteOrder) {
    return MakeOrThrow<FileImp>(L"Unable to create instance of qo::util::bin::File!", std::move(file),
                                defaultByteOrder);
}

}  // namespace

ComPtr<IFile> CreateFile(IFileIO* io, ByteOrder defaultByteOrder, bool readOnly) {
    return MakeFile(FileBase(io, readOnly), defaultByteOrder);
}

ComPtr<IFile> CreateFile(const StringBase& path, ByteOrder defaultByteOrder, OpenMode mode, bool readOnly) {
    return MakeFile(FileBase(path, mode, readOnly), defaultByteOrder);
}

FileImp::FileImp(FileBase file, ByteOrder defaultByteOrder)
    : m_file(std::move(file)),
      m_reader(m_file.GetIO()),
      m_link(std::make_shared<FileImp*>(this)),
      m_defaultByteOrder(defaultByteOrder) {}

// Channels can outlive the file in their callers' hands; from here on their File() throws
// InvalidState instead of following a dead pointer.
FileImp::~FileImp() {
    *m_link = nullptr;
}

ComPtr<IChannel> FileImp::CreateChannel(const ChannelInfo& info) {
    if (info.path != GetPath() && info.path.NotEqualsNoCase(GetPath()))
        throw Exception(tStatus::ForeignChannel, L"Channel does not belong to this file!");
    return m_channels.emplace_back(MakeOrThrow<ChannelImp>(L"Insufficient memory!", m_link, info));
}

void FileImp::DescribeRecords(const RecordLayout& layout) {
    if (layout.stride == 0 || layout.position >= GetFileSize())
        return;
    // A channel's pass must not fail for a record that only its neighbours lack.
    RecordLayout whole = layout;
    // A file of 1000 bytes with records of 400 from position 100 has 2 whole ones, even if the
    // layout claims 5.
    whole.count = std::min(layout.count, (GetFileSize() - layout.position) / layout.stride);
    m_reader.DescribeRecords(whole);
}

ComPtr<IChannel> FileImp::CreateChannelWithValues(DataTypeCode type, std::uint64_t count, const void* values,
                                                  ByteOrder byteOrder) {
    ComPtr<IChannel> channel = NewChannel(type, byteOrder);
    channel->WriteValues(type, 0, count, values);
    return channel;
}

ComPtr<IChannel> FileImp::NewChannel(DataTypeCode type, ByteOrder byteOrder) {
    CheckWritable();
    return m_channels.emplace_back(MakeOrThrow<ChannelImp>(L"Insufficent memory", m_link, type, byteOrder));
}

// Adds a channel that begins with a copy of `channel`'s values, which must lie in this file, and
// leaves the source as it is. Values beyond the source's count are not set: they show its copied
// reserve and then the 0xFF filling.
ComPtr<IChannel> FileImp::AppendChannel(IChannel* channel, std::uint64_t size) {
    CheckWritable();
    RefuseShrinking(*channel, size);
    const std::uint64_t position = CopyToEnd(*channel, CapacityFor(*channel, size));
    return CreateChannel({.count = size,
                          .position = position,
                          .path = GetPath(),
                          .dataType = channel->GetInfo().dataType,
                          .byteOrder = channel->GetInfo().byteOrder});
}

ComPtr<IChannel> FileImp::AppendChannelCopy(IChannel* channel) {
    return AppendChannel(channel, channel->GetSize());
}

void FileImp::Save(std::int16_t threshold) {
    CheckWritable();
    // Only a share above the threshold causes a rewrite. With a threshold of 0 a single unused
    // byte is enough, since GetUnusedPercentage raises a tiny share to 1.
    if (GetUnusedPercentage() > threshold)
        SaveThroughTempFile();
}

void FileImp::Flush() {
    CheckWritable();
    m_file.Flush();
}

std::int16_t FileImp::GetUnusedPercentage() const {
    std::uint64_t used = 0;
    std::uint64_t previousEnd = 0;
    for (const ChannelImp* channel : ChannelsByPosition()) {
        const ChannelInfo& info = channel->GetInfo();
        if (info.count == 0)
            continue;
        const std::uint64_t end = info.position + UsedBytes(info);
        if (std::exchange(previousEnd, end) > end)
            throw Exception(tStatus::InvalidArgument, L"Some Channels have overlapping data");
        used += UsedBytes(info);
    }
    const std::uint64_t size = GetFileSize();
    if (used == 0)
        return size > 0 ? kAllUnused : 0;
    // Channels that claim more than the file holds give a negative figure.
    const double usedShare = static_cast<double>(used) / static_cast<double>(size);
    // The clamp keeps 100 for files without used bytes and the figure within 16 bits, even when an
    // empty file makes the share infinite. Of 1000 bytes, 750 used give 25, 1 used gives 99, and
    // 999 used give 0.1, cut to 0 here and turned into 1 below.
    const auto percentage = static_cast<std::int16_t>(
        std::clamp<double>(kAllUnused - usedShare * kAllUnused, INT16_MIN, kAllUnused - 1));
    return percentage == 0 && used != size ? 1 : percentage;
}

bool FileImp::IsValidDataType(DataTypeCode type) const {
    return (type >= DataTypeCode::Int8 && type <= DataTypeCode::Float64) ||
           (type >= DataTypeCode::Bytes16 && type <= DataTypeCode::UInt8);
}

// In automatic mode each call moves the multiplier one step on, and once it has passed 1.5 it
// starts again from the first. Asking thus has an effect, and one Resize can ask up to three
// times, once for each way to grow.
double FileImp::GetGrowFactor() {
    if (!m_automaticGrowth)
        return m_growFactor;
    if (m_growMultiplier > kLastGrowMultiplier)
        m_growMultiplier = kFirstGrowMultiplier;
    const double factor = m_growFactor * m_growMultiplier;
    m_growMultiplier += kGrowMultiplierStep;
    return std::max(1.0, factor);
}

void FileImp::SetGrowFactor(double factor, bool automatic) {
    m_growFactor = std::max(1.0, factor);
    m_automaticGrowth = automatic;
}

FileStatistics FileImp::GetStatistics() const {
    const UnusedBlockManager::BlockSizes sizes = m_freeBlocks.Statistics();
    FileStatistics statistics = m_counters;
    statistics.freeBlocks = static_cast<std::uint32_t>(m_freeBlocks.Count());
    statistics.deletedBlockChannels = static_cast<std::uint32_t>(m_deletedBlockChannels.size());
    statistics.smallestFreeBlock = sizes.smallest;
    statistics.largestFreeBlock = sizes.largest;
    statistics.averageFreeBlock = sizes.average;
    return statistics;
}

void FileImp::RebuildFreeBlocks() {
    CheckWritable();
    m_freeBlocks.Clear();
    std::uint64_t end = 0;
    // `end` is where the last channel stopped, so the call must come before it moves on. Channels
    // at 0 to 100 and 150 to 200 in a file of 300 bytes free 100 to 150 and 200 to 300.
    const auto freeUpTo = [&](std::uint64_t position) {
        if (end < position) {
            m_freeBlocks.Free(end, position - end);
            ++m_counters.freeBlocksFoundByRebuild;
        }
    };
    for (ChannelImp* channel : ChannelsByPosition()) {
        const ChannelInfo& info = channel->GetInfo();
        RefuseBlockMode(info);
        channel->SetSize(info.count, info.count);
        if (info.count == 0)
            continue;
        if (end > info.position)
            throw Exception(tStatus::BadPosition, L"Blocks are overlapping!");
        freeUpTo(info.position);
        end = info.position + UsedBytes(info);
    }
    freeUpTo(GetFileSize());
}

// Goes by ascending position, so that a channel moves down into room which those before it have
// left. CopyChannelData refuses a move shorter than the channel itself; the channels moved by then
// keep their new positions, and the file keeps its size, which is cut only at the end.
void FileImp::Compact() {
    std::uint64_t end = 0;
    for (ChannelImp* channel : ChannelsByPosition()) {
        MoveChannelTo(*channel, end);
        end += UsedBytes(channel->GetInfo());
        // What was free may be in use now, and the next move can fail.
        m_freeBlocks.Clear();
    }
    ReleaseDeletedBlockChannels();
    // Needed for a file without channels, where the loop never clears the list: no block beyond
    // the new end may be handed out.
    m_freeBlocks.Clear();
    FileToChange().SetSize(end);
}

void FileImp::CheckWritable() const {
    if (IsWriteProtected())
        throw Exception(tStatus::WriteProtected, L"Tried to write to write protected file!");
}

void FileImp::ReadAt(std::uint64_t position, std::uint64_t count, void* data) {
    m_reader.ReadAt(position, count, data);
}

void FileImp::ReadBlocks(const ChannelInfo& info, std::uint64_t index, std::uint64_t count, void* values) {
    m_reader.ReadBlocks(info, index, count, values);
}

void FileImp::WriteAt(std::uint64_t position, std::uint64_t count, const void* data) {
    FileToChange().WriteAt(position, count, data);
}

void FileImp::FillAt(std::uint64_t position, std::uint64_t count, std::uint8_t value) {
    FileToChange().FillAt(position, count, value);
}

std::uint64_t FileImp::Allocate(std::uint64_t bytes, const void* data) {
    // Comes first so that a protected file throws before a block leaves the list.
    FileBase& file = FileToChange();
    const auto block = m_freeBlocks.Take(bytes);
    if (!block)
        return file.Append(bytes, data);
    ++m_counters.allocationsFromFreeBlocks;
    file.WriteAt(block->offset, bytes, data);
    return block->offset;
}

void FileImp::Free(std::uint64_t position, std::uint64_t bytes) {
    // The position of a channel without values means nothing, and may lie inside any other range.
    if (bytes != 0)
        m_freeBlocks.Free(position, bytes);
}

void FileImp::RemoveChannel(ChannelImp& channel) {
    CheckWritable();
    const auto entry = std::ranges::find(m_channels, &channel, &ComPtr<ChannelImp>::Get);
    // A channel that came to this file by Swap may be missing from the list; it is then left alone
    // and no range is freed.
    if (entry == m_channels.end())
        return;
    const ChannelInfo& info = channel.GetInfo();
    if (info.IsBlockMode()) {
        m_deletedBlockChannels.push_back(*entry);
    } else {
        // Free needs the position and the reserve, which ResetInfo clears, and `info` refers to
        // the channel's own record.
        Free(info.position, BytesOf(info, info.reserved));
        channel.ResetInfo();
    }
    m_channels.erase(entry);
}

bool FileImp::GrowInPlace(ChannelImp& channel, std::uint64_t size) {
    FileBase& file = FileToChange();
    const ChannelInfo& info = channel.GetInfo();
    // Room that is already reserved suffices, so only the count changes and the new values show
    // whatever bytes lie there.
    if (size <= info.reserved) {
        channel.SetSize(size, info.reserved);
        return true;
    }
    if (size <= info.count)
        throw Exception(tStatus::InvalidArgument, L"method is only used to increase channel size!");
    // With 8-byte values at position 0, a reserve of 10 and a size of 12, the range ends at 80 and
    // 2 values are missing. A free block at that very place is asked for them, and for more up to
    // the capacity.
    const std::uint64_t end = info.position + BytesOf(info, info.reserved);
    const std::uint64_t missing = size - info.reserved;
    const std::uint64_t wanted = CapacityFor(channel, size) - info.reserved;
    if (const auto granted = m_freeBlocks.TakeAt(end, missing, wanted, info.ValueSize())) {
        ++m_counters.growthsIntoFreeBlock;
        channel.SetSize(size, info.reserved + *granted);
        return true;
    }
    if (end != GetFileSize())
        return false;
    ++m_counters.growthsAtEnd;
    file.Extend(BytesOf(info, missing));
    channel.SetSize(size, size);
    return true;
}

bool FileImp::MoveToFreeBlock(ChannelImp& channel, std::uint64_t size) {
    CheckWritable();
    if (channel.GetInfo().IsBlockMode())
        return false;
    RefuseShrinking(channel, size);
    const std::uint64_t capacity = CapacityFor(channel, size);
    const auto block = m_freeBlocks.Take(BytesOf(channel.GetInfo(), capacity));
    if (!block)
        return false;
    ++m_counters.allocationsFromFreeBlocks;
    // The copy comes first: if it throws, the channel still describes its old range, which Rehome
    // gives up only afterwards.
    CopyChannelData(channel, block->offset);
    Rehome(channel, block->offset, size, capacity);
    return true;
}

void FileImp::MoveToEnd(ChannelImp& channel, std::uint64_t size) {
    CheckWritable();
    RefuseBlockMode(channel.GetInfo());
    RefuseShrinking(channel, size);
    ++m_counters.movesToEnd;
    const std::uint64_t capacity = CapacityFor(channel, size);
    Rehome(channel, CopyToEnd(channel, capacity), size, capacity);
}

// The way to the file for every write, since what was read ahead is stale after it.
FileBase& FileImp::FileToChange() {
    CheckWritable();
    m_reader.Forget();
    return m_file;
}

std::vector<ChannelImp*> FileImp::ChannelsByPosition() const {
    std::vector<ChannelImp*> channels(m_channels.size());
    std::ranges::transform(m_channels, channels.begin(), &ComPtr<ChannelImp>::Get);
    // The sort is stable, so channels at the same position, such as new ones without values, keep
    // the order of the list. The pointers own nothing and last only while something else holds the
    // channels.
    std::ranges::stable_sort(channels, CompareChannelOffset);
    return channels;
}

// The room, in values, that a channel asks for when it grows to `size`.
std::uint64_t FileImp::CapacityFor(const IChannel& channel, std::uint64_t size) {
    const ChannelInfo& info = channel.GetInfo();
    const double grown = GetGrowFactor() * static_cast<double>(info.count);
    // A double beyond the integer's range must not be cast. The result is never below the reserve,
    // so callers can subtract that without wrapping. With count and reserve at 1000 and a factor
    // of 1.5, size 1001 gives 1500 and size 3000 gives 3000.
    const bool fits = grown < static_cast<double>(kMaxFilePosition);
    return std::max({size, info.reserved, fits ? static_cast<std::uint64_t>(grown) : 0});
}

void FileImp::CopyChannelData(const IChannel& channel, std::uint64_t position) {
    const ChannelInfo& info = channel.GetInfo();
    if (info.IsBlockMode())
        throw Exception(tStatus::NotImplemented, L"Writing on block mode is not implemented!");
    if (channel.GetFile() != this)
        throw Exception(tStatus::NotImplemented, L"Not implemented!");
    // The whole reserve is copied, not just the used values. Source and target may not share a
    // byte: 100 bytes going from 150 to 100 lie only 50 apart and are refused.
    const std::uint64_t bytes = BytesOf(info, info.reserved);
    if (std::max(position, info.position) - std::min(position, info.position) < bytes)
        throw Exception(tStatus::BadPosition, L"Channels are overlapping!");
    FileToChange().CopyRange(info.position, bytes, position);
}

// Answers the position of the copy.
std::uint64_t FileImp::CopyToEnd(const IChannel& channel, std::uint64_t capacity) {
    const ChannelInfo& info = channel.GetInfo();
    // Noted before the copy, which lengthens the file.
    const std::uint64_t end = GetFileSize();
    const std::uint64_t spare = BytesOf(info, capacity - info.reserved);
    CopyChannelData(channel, end);
    FillAt(end + BytesOf(info, info.reserved), spare, kSpareRoomFill);
    return end;
}

// Gives up the channel's old range for the one that its data were copied to.
void FileImp::Rehome(ChannelImp& channel, std::uint64_t position, std::uint64_t size,
                     std::uint64_t capacity) {
    const ChannelInfo& info = channel.GetInfo();
    // `info` is the channel's live record, so the old range must be freed before SetPosition
    // overwrites it.
    Free(info.position, BytesOf(info, info.reserved));
    channel.SetPosition(position);
    channel.SetSize(size, capacity);
}

void FileImp::MoveChannelTo(ChannelImp& channel, std::uint64_t position) {
    const ChannelInfo& info = channel.GetInfo();
    // Once the reserve is dropped, only the used values are copied and tested for overlap. SetSize
    // also throws for a channel that cannot be written, even if it need not move.
    channel.SetSize(info.count, info.count);
    if (position != info.position) {
        CopyChannelData(channel, position);
        channel.SetPosition(position);
    }
}

void FileImp::ReleaseDeletedBlockChannels() {
    for (const auto& channel : m_deletedBlockChannels)
        channel->ResetInfo();
    m_deletedBlockChannels.clear();
}

void FileImp::SaveThroughTempFile() {
    const std::vector<ChannelImp*> channels = ChannelsByPosition();
    for (const ChannelImp* channel : channels)
        RefuseBlockMode(channel->GetInfo());
    // Every channel must be able to take its new position once the file is replaced.
    for (const ChannelImp* channel : channels)
        channel->CheckWritable();

    // The copy lies in the file's own folder and hence on its volume, which the rename needs
    // because its flags do not allow copying to another.
    const StringBase tempPath = MakeTempName();
    const std::uint64_t size = GetFileSize();
    try {
        WriteCopy(channels, tempPath);
        // The file must be closed before it can be replaced, and FileToChange drops what the
        // reader holds, which the new contents would make stale.
        FileToChange().Close();
        if (!MoveFileExW(tempPath.CStr(), GetPath().CStr(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            throw Exception(tStatus::OpenFailed, L"unable to rename temp file!");
    } catch (...) {
        // The file opens again when it is next used.
        DeleteFileW(tempPath.CStr());
        m_file.SetSize(size);
        throw;
    }

    std::uint64_t end = 0;
    // Follows the order of WriteCopy, which laid the values end to end. Channels using 100 and 50
    // bytes come to lie at 0 and 100, and the size becomes 150. Positions change only now, so
    // after a failure above they still describe the old file.
    for (ChannelImp* channel : channels) {
        const ChannelInfo& info = channel->GetInfo();
        channel->SetPosition(end);
        channel->SetSize(info.count, info.count);
        end += UsedBytes(info);
    }
    ReleaseDeletedBlockChannels();
    m_freeBlocks.Clear();
    m_file.SetSize(end);
    m_file.Reopen();
}

void FileImp::WriteCopy(const std::vector<ChannelImp*>& channels, const StringBase& path) {
    FileTemp copy(path);
    std::vector<std::uint8_t> chunk;
    for (const ChannelImp* channel : channels) {
        const ChannelInfo& info = channel->GetInfo();
        for (std::uint64_t done = 0; done < UsedBytes(info); done += chunk.size()) {
            // With a limit of 64 bytes, 150 used bytes go in pieces of 64, 64 and 22. `done`
            // advances by the size of the piece just written, so the chunk may change its size
            // only at the start of a round.
            chunk.resize(std::min(UsedBytes(info) - done, m_file.GetIO()->GetMaxBufferSize()));
            m_file.ReadAt(info.position + done, chunk.size(), chunk.data());
            copy.Write(chunk.size(), chunk.data());
        }
    }
    copy.Close();
}

// Claims the first free name of ~NAME, ~1~NAME, ~2~NAME and so on beside the file, by creating it.
StringBase FileImp::MakeTempName() const {
    const auto parts = qar::com::SplitPath(GetPath());
    for (std::uint32_t attempt = 0;; ++attempt) {
        const std::wstring prefix = attempt == 0 ? L"~" : L"~" + std::to_wstring(attempt) + L"~";
        StringBase path = parts.DriveAndFolder() + prefix + parts.NameAndExtension();
        if (pkl::osdep::path::PathExists(path))
            continue;
        // CREATE_NEW fails if the name was taken since the test above, and the loop then tries the
        // next. The handle closes on return, so the empty file keeps the name but does not hinder
        // opening it for the copy.
        const FileHandle claimed(NullIfInvalid(
            CreateFileW(path.CStr(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)));
        // Any other failure is reported when the copy is opened.
        if (claimed || GetLastError() != ERROR_FILE_EXISTS)
            return path;
    }
}

}  // namespace qo::util::file::bin
