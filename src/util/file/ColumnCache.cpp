#include "util/file/ColumnCache.h"

#include <algorithm>
#include <deque>
#include <new>
#include <utility>

#include "base/CriticalSection.h"
#include "util/file/Bytes16.h"

namespace qo::util::file {
namespace {

constexpr std::size_t kCacheLine = 64;
// A caller whose windows cut through rows reads those rows by other means, and so leaves them out here.
constexpr std::uint64_t kLargestGap = 1;
// Tables that are pulled side by side and don't fit into the budget together would only keep taking each
// other's storage. A cache that has lost its own so often without serving from it stops sharing.
constexpr std::uint32_t kMostLosses = 2;

// Owns the storage of every cache in the process, oldest first.
class StoragePool {
public:
    using Storage = std::shared_ptr<std::byte[]>;

    static StoragePool& Instance() {
        static StoragePool pool;
        return pool;
    }

    Storage Take(std::size_t size, std::size_t budget) {
        const CriticalSectionLock lock(m_section);
        while (!m_entries.empty() && m_total + size > budget)
            Drop(m_entries.begin());
        Storage storage = std::make_unique_for_overwrite<std::byte[]>(size);
        m_entries.push_back({storage, size});
        m_total += size;
        return storage;
    }

    void GiveBack(const Storage& storage) noexcept {
        const CriticalSectionLock lock(m_section);
        const auto entry = std::ranges::find(m_entries, storage, &Entry::storage);
        if (entry != m_entries.end())
            Drop(entry);
    }

private:
    struct Entry {
        Storage storage;
        std::size_t size;
    };

    void Drop(const std::deque<Entry>::iterator& entry) noexcept {
        m_total -= entry->size;
        m_entries.erase(entry);
    }

    pkl::osdep::CriticalSection m_section;
    std::deque<Entry> m_entries;
    std::size_t m_total = 0;
};

// An odd number of cache lines, so that the same row of many columns does not fall into one cache set.
std::size_t Padded(std::size_t bytes) {
    return ((bytes + kCacheLine - 1) / kCacheLine | 1) * kCacheLine;
}

}  // namespace

void ColumnCache::Read(Source& source, std::size_t column, std::uint64_t firstRow, std::size_t rowCount,
                       void* rows) {
    if (rowCount == 0)
        return;
    const Target asked{column, static_cast<std::byte*>(rows)};
    const bool bulk = rowCount >= std::min<std::uint64_t>(m_limits.smallestSharedRequest, source.RowCount());
    // The first bulk request leads as well: a pass saved is worth more than the memory that it may fill in
    // vain.
    const bool leads = bulk && (!m_lastColumn || column > *m_lastColumn);
    const bool wentBack = bulk && m_lastColumn && column < *m_lastColumn;
    if (bulk)
        m_lastColumn = column;
    if (Serve(source, column, firstRow, rowCount, rows))
        return;
    // A caller that reads columns side by side, as a sum does, wants none behind the last that it read.
    if (wentBack && column == m_leader && m_servedUpTo > m_leader)
        std::erase_if(m_followers, [&](const Follower& follower) { return follower.column > m_servedUpTo; });
    if (m_storage.expired() && !m_followers.empty()) {
        ++m_losses;
        GiveUpStorage();
    }
    if (leads && m_losses < kMostLosses && (column != m_leader || m_storage.expired()))
        Lead(source, column);
    Pass(source, asked, firstRow, rowCount);
}

void ColumnCache::Clear() noexcept {
    GiveUpStorage();
    m_lastColumn.reset();
    m_losses = 0;
}

bool ColumnCache::Serve(const Source& source, std::size_t column, std::uint64_t firstRow,
                        std::size_t rowCount, void* rows) {
    const Storage storage = m_storage.lock();
    const auto follower = std::ranges::lower_bound(m_followers, column, {}, &Follower::column);
    if (!storage || follower == m_followers.end() || follower->column != column ||
        firstRow + rowCount > m_keptRows)
        return false;
    const std::size_t rowBytes = source.RowBytes(column);
    CopyBytes(storage.get() + follower->offset + firstRow * rowBytes, rowCount * rowBytes, rows);
    m_losses = 0;
    m_servedUpTo = std::max(m_servedUpTo, column);
    // With the table's last value the host has had them all.
    if (column + 1 == source.ColumnCount() && firstRow + rowCount == source.RowCount())
        GiveUpStorage();
    return true;
}

// Makes `column` the one whose passes fill the storage, and chooses its followers.
void ColumnCache::Lead(const Source& source, std::size_t column) {
    m_leader = column;
    m_servedUpTo = column;
    m_keptRows = 0;
    m_followers.clear();
    try {
        std::size_t size = 0;
        for (std::size_t next = column + 1; next < source.ColumnCount(); ++next) {
            const std::size_t rowBytes = source.RowBytes(next);
            if (rowBytes == 0)
                continue;
            if (size >= m_limits.budget || source.RowCount() > (m_limits.budget - size) / rowBytes)
                break;
            m_followers.push_back({next, size});
            size += Padded(source.RowCount() * rowBytes);
        }
        if (m_followers.empty()) {
            GiveUpStorage();
        } else if (m_storage.expired() || size > m_storageSize) {
            if (const Storage old = m_storage.lock())
                StoragePool::Instance().GiveBack(old);
            m_storage = StoragePool::Instance().Take(size, m_limits.budget);
            m_storageSize = size;
        }
    } catch (const std::bad_alloc&) {
        // Sharing only saves time; the column can still be read alone.
        GiveUpStorage();
    }
}

void ColumnCache::Pass(Source& source, const Target& asked, std::uint64_t firstRow, std::size_t rowCount) {
    const Storage storage = m_storage.lock();
    const std::uint64_t endRow = firstRow + rowCount;
    const bool continues = endRow > m_keptRows && firstRow <= m_keptRows + kLargestGap;
    if (!storage || asked.column != m_leader || !continues) {
        source.Fill(firstRow, rowCount, {&asked, 1});
        return;
    }
    const auto fill = [&](std::uint64_t first, std::size_t count, std::vector<Target> targets) {
        for (const auto& [column, offset] : m_followers)
            targets.push_back({column, storage.get() + offset + first * source.RowBytes(column)});
        source.Fill(first, count, targets);
    };
    const std::uint64_t keptRows = std::exchange(m_keptRows, 0);
    if (firstRow > keptRows)
        fill(keptRows, firstRow - keptRows, {});
    fill(firstRow, rowCount, {asked});
    m_keptRows = endRow;
}

void ColumnCache::GiveUpStorage() noexcept {
    if (const Storage storage = m_storage.lock())
        StoragePool::Instance().GiveBack(storage);
    m_storage.reset();
    m_followers.clear();
}

}  // namespace qo::util::file
