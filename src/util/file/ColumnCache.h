#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace qo::util::file {

// Lets the columns of a table that is stored row by row share one pass over the file.
//
// The host pulls one column after the other, or a sum a few side by side. Each pass for the first column
// that is asked for in bulk, and for each later one that the requests move on to, also fills as many of the
// columns behind it as the budget holds, and those are then served from memory. Once the requests come back
// to that column, its passes fill only the columns up to the furthest one served, if any was.
//
// The budget is for the whole process: a cache that needs room takes it from those that got theirs longest
// ago. One cache belongs to one thread at a time; different caches may be used on different threads.
class ColumnCache {
public:
    // Where a pass puts the rows of one column, one after the other. Aligned for any element type, or, for
    // the column that was asked for, as the caller's buffer is.
    struct Target {
        std::size_t column;
        std::byte* rows;
    };

    // The table. Call Clear whenever one of its answers changes.
    class Source {
    public:
        virtual std::size_t ColumnCount() const = 0;
        virtual std::uint64_t RowCount() const = 0;

        // What one row of the column takes in memory; 0 for a column that can't be kept as plain bytes.
        virtual std::size_t RowBytes(std::size_t column) const = 0;

        // One pass over the rows. The targets are in ascending order of column.
        virtual void Fill(std::uint64_t firstRow, std::size_t rowCount, std::span<const Target> targets) = 0;

    protected:
        ~Source() = default;
    };

    struct Limits {
        std::size_t budget = 96 << 20;
        // A request for fewer rows than this, unless for the whole column, is a look at single values and
        // starts no sharing.
        std::size_t smallestSharedRequest = 256;
    };

    ColumnCache() = default;
    explicit ColumnCache(const Limits& limits) : m_limits(limits) {}
    ColumnCache(const ColumnCache&) = delete;
    ColumnCache& operator=(const ColumnCache&) = delete;
    ~ColumnCache() { Clear(); }

    // The rows must exist and the column's RowBytes must not be 0. What Fill throws passes through, and
    // nothing of a failed pass is kept.
    void Read(Source& source, std::size_t column, std::uint64_t firstRow, std::size_t rowCount, void* rows);

    void Clear() noexcept;

private:
    using Storage = std::shared_ptr<std::byte[]>;

    // A column behind the leading one, and where its row 0 lies in the storage.
    struct Follower {
        std::size_t column;
        std::size_t offset;
    };

    bool Serve(const Source& source, std::size_t column, std::uint64_t firstRow, std::size_t rowCount,
               void* rows);
    void Lead(const Source& source, std::size_t column);
    void Pass(Source& source, const Target& asked, std::uint64_t firstRow, std::size_t rowCount);
    void GiveUpStorage() noexcept;

    Limits m_limits;
    std::optional<std::size_t> m_lastColumn;
    std::size_t m_leader = 0;
    std::vector<Follower> m_followers;
    // The furthest follower that a request was served from since the leader took the lead, or the leader.
    std::size_t m_servedUpTo = 0;
    // So many of the followers' first rows are filled.
    std::uint64_t m_keptRows = 0;
    // Owned by the process-wide pool, which may take it away between two calls.
    std::weak_ptr<std::byte[]> m_storage;
    std::size_t m_storageSize = 0;
    // How often the pool took it away since the last request that was served from it.
    std::uint32_t m_losses = 0;
};

}  // namespace qo::util::file
