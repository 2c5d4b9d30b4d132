/*
 * Reads a small delimited file through a channel's values transmitter alone. The fixture writes
 * the file, adds an eI32 column and keeps just the transmitter, so both tests run after SetUp has
 * dropped its file, block and collection references. One test covers lifetime and the closing of
 * the file, the other which ranges are clipped and which are refused.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "liroImpl/blocks/IBlockImpl.h"
#include "liroImpl/blocks/IDirectAccessChannelCollectionImpl.h"
#include "liroImpl/blocks/IFileImpl.h"
#include "liroImpl/model/IChannelValuesTransmitter.h"
#include "liroImpl/model/PluginVersion.h"
#include "support/TempFolder.h"

namespace qo::qar::liroImpl {
namespace {

// A delimited column of 7, no value and 9, of which only the transmitter is held. The file object is gone.
class BlockChannel : public testing::Test {
protected:
    void SetUp() override {
        ComPtr<IFileImpl> file;
        ASSERT_EQ(CreateFileImpl(m_path.c_str(), kVersion1_7, file.Put()), S_OK);
        const auto channels = Adopt(Adopt(file->GetStringBlock())->get_Channels());
        m_column = Query<IChannelValuesTransmitter>(channels->AddChannel(L"c", eI32).Get());
    }

    liro::test::TempFolder m_folder;
    std::wstring m_path = m_folder.Write(L"data.csv", "7\n\n9\n");
    ComPtr<IChannelValuesTransmitter> m_column;
    std::uint64_t m_read = 0;
};

TEST_F(BlockChannel, OutlivesItsFileObjectAndThenClosesTheFile) {
    std::array<double, 3> values{};
    EXPECT_EQ(m_column->GetValuesAsDouble(0, values.size(), &m_read, values.data()), S_OK);
    EXPECT_EQ(values, (std::array<double, 3>{7, 0, 9}));
    m_column.Reset();
    // Windows does not remove a file that is open without delete sharing, so success shows that
    // the last release closed it.
    EXPECT_TRUE(std::filesystem::remove(m_path));
}

TEST_F(BlockChannel, RangeMayRunPastTheEndButNotStartBeyondIt) {
    std::array<std::int32_t, 3> values{-1, -1, -1};
    std::array<std::uint16_t, 3> flags{1, 1, 1};
    EXPECT_EQ(m_column->GetValues(1, 3, eNoType, &m_read, values.data()), S_OK);
    EXPECT_EQ(m_column->GetFlags(1, 3, flags.data()), S_OK);
    EXPECT_EQ(m_read, 2u);
    // Two rows are left from row 1: the empty one gives 0 with flag 0, and 9 has flag 15. The
    // third slot keeps its start value.
    EXPECT_EQ(values, (std::array<std::int32_t, 3>{0, 9, -1}));
    EXPECT_EQ(flags, (std::array<std::uint16_t, 3>{0, 15, 1}));

    // Start 3 equals the row count and is an empty range; 4 is refused.
    EXPECT_EQ(m_column->GetValues(3, 1, eNoType, &m_read, values.data()), S_OK);
    EXPECT_EQ(m_read, 0u);
    EXPECT_EQ(m_column->GetValues(4, 1, eNoType, &m_read, values.data()), E_INVALIDARG);
    EXPECT_EQ(m_column->GetFlags(4, 1, flags.data()), E_INVALIDARG);
}

}  // namespace
}  // namespace qo::qar::liroImpl
