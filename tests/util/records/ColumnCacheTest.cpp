/*
 * Checks how a column cache reads a table in shared passes, by counting the rows and values that
 * the table is asked to make. A test pulls columns through the cache in windows; the cache calls
 * back into the table for what it lacks and may fill following columns in the same pass. Each
 * table has its own cache object, but the storage budget is common to them, so pulls of one table
 * can cost another its stored columns.
 */
#include "util/file/ColumnCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace qo::util::file {
namespace {

constexpr std::size_t kColumns = 8;
constexpr std::size_t kRows = 1000;
constexpr std::size_t kWindow = 300;
// Room for three columns, and not for four.
constexpr ColumnCache::Limits kLimits{.budget = 13'000};

// A table of numbers that counts the rows of its passes.
struct Table final : ColumnCache::Source {
    // No two cells have the same number, so a mix-up of columns or rows shows.
    static int ValueAt(std::size_t column, std::uint64_t row) {
        return static_cast<int>(column * kRows + row);
    }

    std::size_t ColumnCount() const override { return kColumns; }
    std::uint64_t RowCount() const override { return kRows; }
    std::size_t RowBytes(std::size_t) const override { return sizeof(int); }

    void Fill(std::uint64_t firstRow, std::size_t rowCount,
              std::span<const ColumnCache::Target> targets) override {
        for (const auto& [column, rows] : targets) {
            // The rows are zeroed before the throw, so storage kept from a failed pass would give
            // wrong numbers.
            std::memset(rows, 0, rowCount * sizeof(int));
            if (fails)
                throw std::runtime_error("disk");
            for (std::size_t i = 0; i < rowCount; ++i)
                reinterpret_cast<int*>(rows)[i] = ValueAt(column, firstRow + i);
        }
        // A pass counts its rows once, however many columns it fills.
        rowsRead += rowCount;
        valuesMade += rowCount * targets.size();
    }

    void Pull(std::size_t column) {
        std::vector<int> values(kRows);
        // The windows are 300, 300, 300 and 100 rows.
        for (std::size_t row = 0; row < kRows; row += kWindow)
            cache.Read(*this, column, row, std::min(kWindow, kRows - row), &values[row]);
        for (std::size_t row = 0; row < kRows; ++row)
            ASSERT_EQ(values[row], ValueAt(column, row));
    }

    ColumnCache cache{kLimits};
    bool fails = false;
    std::size_t rowsRead = 0;
    std::size_t valuesMade = 0;
};

TEST(ColumnCache, ColumnsPulledInTurnShareTheirPasses) {
    Table table;
    table.Pull(0);
    // A column takes 4000 bytes, so 13'000 hold three followers beside the column that was asked
    // for. Column 4 then needs the second pass, which brings 5 to 7.
    EXPECT_EQ(table.valuesMade, 4 * kRows);
    for (std::size_t column = 1; column < kColumns; ++column)
        table.Pull(column);
    EXPECT_EQ(table.rowsRead, 2 * kRows);
    EXPECT_EQ(table.valuesMade, kColumns * kRows);
}

TEST(ColumnCache, ColumnsReadSideBySideFillNoOthers) {
    Table table;
    std::vector<int> first(kRows);
    std::vector<int> second(kRows);
    for (std::size_t row = 0; row < kRows; row += kWindow) {
        const std::size_t count = std::min(kWindow, kRows - row);
        table.cache.Read(table, 0, row, count, &first[row]);
        table.cache.Read(table, 1, row, count, &second[row]);
    }
    for (std::size_t row = 0; row < kRows; ++row) {
        ASSERT_EQ(first[row], Table::ValueAt(0, row));
        ASSERT_EQ(second[row], Table::ValueAt(1, row));
    }
    // Only the first window fills the columns behind the second.
    EXPECT_EQ(table.rowsRead, kRows);
    // That is 4 * 300 + 2 * 700 = 2600 values. Column 1 finds its rows already stored each time.
    EXPECT_EQ(table.valuesMade, 4 * kWindow + 2 * (kRows - kWindow));
}

TEST(ColumnCache, TheBudgetHoldsForAllTablesTogether) {
    Table first;
    Table second;
    for (Table* table : {&first, &second}) {
        table->Pull(0);
        table->Pull(1);
    }
    // Column 2 still comes from the second table's first pass, which took the storage of the first
    // table. That one has to read again below.
    second.Pull(2);
    EXPECT_EQ(second.rowsRead, kRows);
    first.Pull(2);
    EXPECT_EQ(first.rowsRead, 2 * kRows);
}

TEST(ColumnCache, TablesPulledSideBySideStopTakingEachOthersStorage) {
    Table first;
    Table second;
    for (std::size_t column = 0; column < kColumns; ++column) {
        first.Pull(column);
        second.Pull(column);
    }
    // Three followers were filled in vain: twice in the first table, once in the second.
    EXPECT_EQ(first.valuesMade, (kColumns + 2 * 3) * kRows);
    EXPECT_EQ(second.valuesMade, (kColumns + 3) * kRows);
}

TEST(ColumnCache, KeepsNothingOfAFailedPass) {
    Table table;
    table.fails = true;
    EXPECT_THROW(table.Pull(0), std::runtime_error);
    table.fails = false;
    // Column 1 would have been a follower in the failed pass, column 0 the one asked for; neither
    // may come from it.
    table.Pull(1);
    table.Pull(0);
}

}  // namespace
}  // namespace qo::util::file
