/*
 * Checks how free byte ranges are merged, handed out and refused. Each test frees ranges into its
 * own manager, then takes from them. Later expectations rest on what earlier calls left, so the
 * order of statements matters.
 */
#include "support/FailureOf.h"
#include "util/file/bin/UnusedBlockManager.h"

#include <gtest/gtest.h>

namespace qo::util::file {
namespace {

using Block = UnusedBlockManager::Block;
using liro::test::FailureOf;

TEST(UnusedBlockManager, MergesNeighboursAndRefusesOverlaps) {
    const auto blocks = UnusedBlockManager::Create();
    blocks->Free(100, 50);
    blocks->Free(150, 10);
    blocks->Free(200, 5);
    blocks->Free(90, 10);
    blocks->Free(10, 1);
    EXPECT_EQ(blocks->Count(), 3u);
    // Inside 90..159, over its first byte, over its last, around it whole, and an exact duplicate.
    for (const Block overlapping : {Block{120, 10}, {85, 6}, {159, 5}, {80, 100}, {200, 5}}) {
        EXPECT_EQ(FailureOf([&] { blocks->Free(overlapping.offset, overlapping.size); }),
                  L"-18 Bloocks are overlapping!");
    }
    // Fills the gap from 160 to 200, so both neighbours join into 90..204, 115 bytes.
    blocks->Free(160, 40);
    blocks->CheckConsistency();
    EXPECT_EQ(blocks->Take(115), (Block{90, 115}));
    EXPECT_EQ(blocks->Count(), 1u);
}

TEST(UnusedBlockManager, TakesFromTheFirstBlockThatFits) {
    UnusedBlockManager blocks;
    EXPECT_EQ(blocks.Take(0), std::nullopt);
    blocks.Free(64, 32);
    blocks.Free(0, 8);
    // 40 bytes are free, but no single block has 33.
    EXPECT_EQ(blocks.Take(33), std::nullopt);
    EXPECT_EQ(blocks.Take(16), (Block{64, 16}));
    EXPECT_EQ(blocks.Statistics().average, 12u);
    EXPECT_EQ(blocks.Statistics().largest, 16u);
    EXPECT_EQ(blocks.Statistics().smallest, 8u);
    // Both blocks fit; the lower offset wins though it was freed later.
    EXPECT_EQ(blocks.Take(8), (Block{0, 8}));
    EXPECT_EQ(blocks.Take(1), (Block{80, 1}));
}

TEST(UnusedBlockManager, GrowsIntoABlockByWholeElements) {
    UnusedBlockManager blocks;
    blocks.Free(80, 18);
    EXPECT_EQ(blocks.TakeAt(80, 5, 10, 4), std::nullopt);
    EXPECT_EQ(blocks.TakeAt(84, 1, 1, 4), std::nullopt);
    // Times 4 this is 2^64, which wraps to 0 in 64 bits.
    EXPECT_EQ(blocks.TakeAt(80, 1ull << 62, 1ull << 62, 4), std::nullopt);
    EXPECT_EQ(FailureOf([&] { blocks.TakeAt(80, 2, 1, 4); }), L"-21 Parameter Range!");
    EXPECT_EQ(FailureOf([&] { blocks.TakeAt(80, 1, 2, 0); }), L"-21 Parameter Range!");
    EXPECT_EQ(blocks.TakeAt(80, 1, 2, 4), 2u);
    // 10 bytes remain, so two whole elements fit and 2 bytes stay free at 96.
    EXPECT_EQ(blocks.TakeAt(88, 1, 10, 4), 2u);
    EXPECT_EQ(blocks.TakeAt(96, 2, 10, 1), 2u);
    EXPECT_EQ(blocks.Count(), 0u);
}

}  // namespace
}  // namespace qo::util::file
