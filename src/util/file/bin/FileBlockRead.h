#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <utility>

#include "util/file/CachedFileIO.h"
#include "util/file/ColumnCache.h"
#include "util/file/bin/ChannelInfo.h"
#include "util/file/bin/RecordLayout.h"

namespace qo::util::file::bin {

// Gathers the values of channels from a file. A file that is too short throws Exception::EndOfData.
class FileBlockRead {
public:
    explicit FileBlockRead(IFileIO* io, std::size_t windowSize = CachedFileIO::kDefaultWindowSize,
                           const ColumnCache::Limits& limits = {});

    // The records must lie wholly inside the file. They replace those described at the same position.
    void DescribeRecords(const RecordLayout& layout);
    // Must be called when the file has changed.
    void Forget() noexcept;

    // `count` bytes from `position` on.
    void ReadAt(std::uint64_t position, std::uint64_t count, void* data);
    void ReadBlocks(const ChannelInfo& info, std::uint64_t index, std::uint64_t count, void* values);

private:
    // Some bytes of every record, and where they go.
    struct Field {
        std::uint64_t offset;
        std::size_t size;
        std::byte* out;
    };

    // Described records, as a table with a column for each field.
    struct Records final : ColumnCache::Source {
        Records(FileBlockRead& owner, RecordLayout records)
            : reader(owner), layout(std::move(records)), cache(owner.m_limits) {}

        std::size_t ColumnCount() const override { return layout.fieldBounds.size() - 1; }
        std::uint64_t RowCount() const override { return layout.count; }
        std::size_t RowBytes(std::size_t column) const override;
        void Fill(std::uint64_t firstRow, std::size_t rowCount,
                  std::span<const ColumnCache::Target> targets) override;

        FileBlockRead& reader;
        RecordLayout layout;
        ColumnCache cache;
    };

    void ReadStrided(const ChannelInfo& info, std::uint64_t index, std::uint64_t count, std::byte* out);
    void ReadRuns(const ChannelInfo& info, std::uint64_t index, std::uint64_t count, std::byte* out);
    bool ReadShared(const ChannelInfo& info, std::uint64_t index, std::uint64_t count, std::byte* out);
    void Gather(std::uint64_t position, std::uint64_t stride, std::uint64_t recordCount,
                std::span<const Field> fields);
    void ReadBytes(std::uint64_t position, std::uint64_t count, std::byte* out);

    ComPtr<IFileIO> m_io;
    CachedFileIO m_window;
    std::size_t m_windowSize;
    ColumnCache::Limits m_limits;
    // By position, so that a block that grows between its reads leaves no layouts behind.
    std::map<std::uint64_t, Records> m_records;
};

}  // namespace qo::util::file::bin
