/*
 * Checks binary files of channels against plain strings of the bytes that each channel, or the
 * whole file, should hold, and against the exact text of each refusal. The fixture writes a file
 * into a temporary folder and opens it; a test then adds channels or lays them over bytes already
 * there, and reads back through them or, once the file is let go, from disk. Channels of a test
 * share that one file, so the order of the calls decides where their values lie. The final test
 * drives the block reader directly instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <vector>

#include "support/FailureOf.h"
#include "support/TempFolder.h"
#include "util/file/bin/FileImp.h"

namespace qo::util::file::bin {
namespace {

using liro::test::FailureOf;
using liro::test::ReadFileBytes;
using Bytes = std::string;
using enum DataTypeCode;

class BinaryFile : public testing::Test {
protected:
    void Open(const Bytes& bytes = {}, bool readOnly = false) {
        // The former file is let go first, because its path is about to be written anew. Channels
        // that a test still holds lose their file by this, which the test of refusals uses.
        m_file = nullptr;
        m_path = m_folder.Write(L"run.bin", bytes);
        m_file = CreateFile(m_path.c_str(), ByteOrder::LittleEndian, OpenMode::Existing, readOnly);
    }

    ComPtr<IChannel> Add(const Bytes& bytes) {
        return m_file->CreateChannelWithValues(UInt8, bytes.size(), bytes.data(), ByteOrder::FileDefault);
    }

    // Lays a channel over bytes that the file already has, without writing them. CreateChannel
    // refuses a path other than the file's own, so it is filled in here.
    ComPtr<IChannel> Describe(ChannelInfo info) {
        info.path = m_path.c_str();
        if (info.dataType == None)
            info.dataType = UInt8;
        return m_file->CreateChannel(info);
    }

    // Without a stride the values lie side by side. A stride of 3 puts them at position, position
    // + 3 and so on, and makes a block mode channel, which Save, Delete and the append calls
    // refuse.
    ComPtr<IChannel> At(std::uint64_t position, std::uint64_t count, std::uint64_t stride = 0) {
        return Describe({.count = count, .position = position, .stride = stride, .path = {}});
    }

    // The buffer starts as question marks and is cut to the count that ReadValues returns. A count
    // that is too high thus shows as question marks, one that is too low as a short string.
    static Bytes Read(const ComPtr<IChannel>& channel, std::uint64_t index = 0, std::uint64_t count = 1000) {
        const ChannelInfo& info = channel->GetInfo();
        Bytes bytes(count * info.ValueSize(), '?');
        bytes.resize(channel->ReadValues(info.dataType, index, count, bytes.data()) * info.ValueSize());
        return bytes;
    }

    Bytes CloseAndRead() {
        m_file = nullptr;
        return ReadFileBytes(m_path);
    }

    // Saving works through a temporary file, so a count that is too high means that one was left
    // behind.
    std::ptrdiff_t FilesInFolder() const {
        return std::distance(std::filesystem::directory_iterator(m_folder.Path()), {});
    }

    liro::test::TempFolder m_folder;
    std::wstring m_path;
    ComPtr<IFile> m_file;
};

TEST_F(BinaryFile, ChannelsWrittenGrownDeletedAndSavedReadBackUnchanged) {
    struct Kept {
        ComPtr<IChannel> channel;
        Bytes bytes;
    };
    Open();
    m_file->SetGrowFactor(1.7, true);
    // The fixed seed makes a failing step come again in the next run.
    std::mt19937 random(1);
    const auto noise = [&](std::size_t size) {
        Bytes bytes(size, 0);
        std::ranges::generate(bytes, [&] { return static_cast<char>(random()); });
        return bytes;
    };
    std::vector<Kept> kept;
    for (int step = 0; step < 1500; ++step) {
        const DataTypeCode types[] = {UInt8, Int16, Float32, Int64, Bytes16};
        // A new channel has no values, so its index below is random() % 1 = 0. A first write at
        // any other index would be refused.
        if (kept.size() < 6)
            kept.push_back({m_file->NewChannel(types[random() % 5], ByteOrder::FileDefault), {}});
        const auto chosen = kept.begin() + static_cast<std::ptrdiff_t>(random() % kept.size());
        auto& [channel, bytes] = *chosen;
        const DataTypeCode type = channel->GetInfo().dataType;
        const std::size_t size = GetDataTypeSize(type);
        // The index may equal the number of values, and a write then starts right behind the last
        // one. It is never larger, so no gap of unwritten values arises.
        const std::size_t index = random() % (bytes.size() / size + 1);
        const Bytes values = noise((1 + random() % 20) * size);
        switch (random() % 16) {
        case 0:
            channel->Delete();
            kept.erase(chosen);
            break;
        case 1:
            channel->Resize(index);
            bytes.resize(index * size);
            break;
        case 2:
            // push_back may move the elements, so chosen, channel and bytes must not be used after
            // this line.
            kept.push_back({m_file->AppendChannelCopy(channel.Get()), bytes});
            break;
        case 3:
            m_file->RebuildFreeBlocks();
            break;
        case 4:
            if (random() % 8 == 0) {
                m_file->Save(0);
                ASSERT_EQ(m_file->GetUnusedPercentage(), 0);
            }
            break;
        case 5:
            // The size becomes exactly the end of the write that follows, be that larger or
            // smaller than before. With 10 values, index 4 and 3 new values, the channel shrinks
            // to 7, and values 4 to 6 are written.
            channel->Resize(index + values.size() / size);
            bytes.resize(index * size + values.size());
            [[fallthrough]];
        default:
            channel->WriteValues(type, index, values.size() / size, values.data());
            // replace stops at the end of the string but inserts all of the new bytes, so the copy
            // grows just as the channel does: 4 bytes written at 8 of 10 replace 2 and leave 12.
            bytes.replace(index * size, values.size(), values);
        }
        // Every channel is compared after every step, so a write into another channel's room is
        // caught at the step that made it.
        for (const Kept& each : kept)
            ASSERT_EQ(Read(each.channel), each.bytes) << "step " << step;
    }
    // The run proves little unless it has taken each way of finding room, so each counter must
    // have moved.
    const FileStatistics used = m_file->GetStatistics();
    EXPECT_TRUE(used.allocationsFromFreeBlocks && used.growthsIntoFreeBlock && used.growthsAtEnd &&
                used.movesToEnd && used.freeBlocksFoundByRebuild);
    m_file->ResetStatistics();
    EXPECT_EQ(m_file->GetStatistics().movesToEnd, 0u);
    EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(BinaryFile, EachWayOfGrowingLeavesItsOwnBytes) {
    Open();
    m_file->SetGrowFactor(2, false);
    const auto a = Add("aaaa");
    const auto b = Add("b");
    const auto c = Add("c");
    c->Resize(2);  // at the end of the file
    a->Resize(5);  // moves there, with room for 8
    c->Resize(3);  // into what a left, with room for 4
    b->Resize(2);  // into what c left
    // The room is the former size times the factor, 4 * 2, and not the requested 5 times the
    // factor.
    EXPECT_EQ(a->GetInfo().reserved, 8u);
    EXPECT_EQ(c->GetInfo().position, 0u);
    EXPECT_EQ(b->GetInfo().position, 4u);
    const FileStatistics statistics = m_file->GetStatistics();
    // b took the first of the two bytes that c left, at 5, and byte 6 stays free.
    EXPECT_EQ(statistics.freeBlocks, 1u);
    EXPECT_EQ(statistics.largestFreeBlock, 1u);
    b->Fill('B');
    // c lies at 0 with its old values c and 0, and its third value is still an a of the former
    // channel there. b has 4 and 5, and a lies at 7 with its unwritten room as 0xFF. The length is
    // given because the text holds zeros.
    EXPECT_EQ(CloseAndRead(), Bytes("c\0aaBB\0aaaa\xFF\xFF\xFF\xFF", 15));
}

TEST_F(BinaryFile, AutomaticGrowthAdvancesWithEveryWayThatIsTried) {
    Open();
    m_file->SetGrowFactor(0.5, false);
    EXPECT_EQ(m_file->GetGrowFactor(), 1.0);
    m_file->SetGrowFactor(2, true);
    const auto channel = Add("0123456789");
    Add("x");
    channel->Resize(11);
    // 18 is 10 * 1.8, the factor for i = 2 in the loop below, whose first read gives i = 3.
    EXPECT_EQ(channel->GetInfo().reserved, 18u);
    for (int i = 3; i < 14; ++i)
        EXPECT_NEAR(m_file->GetGrowFactor(), 2 * (0.8 + 0.05 * i), 1e-9);
    // Reading the factor advances it too. After i = 13, which gives 2.9, it starts over at 2 *
    // 0.8.
    EXPECT_EQ(m_file->GetGrowFactor(), 1.6);

    // The copy has all of the room, though it asks for less.
    m_file->SetGrowFactor(1, false);
    const auto copy = m_file->AppendChannel(channel.Get(), 12);
    EXPECT_EQ(Read(copy), "0123456789\xFF\xFF");
    // The first 11 bytes are the room that the channel left and the x; the moved channel and its
    // copy take 18 each.
    EXPECT_EQ(m_file->GetFileSize(), 11u + 18 + 18);
}

TEST_F(BinaryFile, UnusedPercentageIsExactOnlyAtItsEnds) {
    const struct {
        std::size_t fileSize, used;
        int percentage;
    } cases[] = {{1000, 250, 75}, {1000, 999, 1}, {1000, 1000, 0}, {1000, 0, 100}, {0, 0, 0}};
    // One unused byte of 1000 is 0.1 percent but counts as 1, so 0 means that nothing is unused.
    // An empty file gives 0 as well.
    for (const auto& [fileSize, used, percentage] : cases) {
        Open(Bytes(fileSize, 'x'));
        At(0, used);
        EXPECT_EQ(m_file->GetUnusedPercentage(), percentage) << used;
    }
    Open("0123456789");
    At(0, 8);
    // This channel lies inside the first one. The file keeps both, though the test drops the
    // pointers.
    At(2, 2);
    EXPECT_EQ(FailureOf([&] { m_file->GetUnusedPercentage(); }), L"-8 Some Channels have overlapping data");
    EXPECT_EQ(FailureOf([&] { m_file->RebuildFreeBlocks(); }), L"-18 Blocks are overlapping!");
}

TEST_F(BinaryFile, SaveRewritesAboveTheThresholdAndSparesOtherFiles) {
    const std::wstring neighbour = m_folder.Write(L"~run.bin", "not ours");
    Open("..bb...aaa");
    const auto a = At(7, 3);
    At(2, 2);
    // Five of the ten bytes are unused. 50 percent is not above 50, so nothing happens here, while
    // 49 is exceeded and the rewrite packs bb and aaa in the order of their positions.
    m_file->Save(50);
    EXPECT_EQ(m_file->GetFileSize(), 10u);
    m_file->Save(49);
    EXPECT_EQ(Read(a), "aaa");
    EXPECT_EQ(CloseAndRead(), "bbaaa");
    EXPECT_EQ(ReadFileBytes(neighbour), "not ours");
    EXPECT_EQ(FilesInFolder(), 2);
}

TEST_F(BinaryFile, AFailedSaveLosesNothing) {
    // The file can't be replaced while somebody holds it.
    m_path = m_folder.Write(L"run.bin", "..bb...aaa");
    m_file = CreateFile(OpenFileIO(m_path.c_str(), true).Get(), ByteOrder::LittleEndian, false);
    auto holder = OpenFileIO(m_path.c_str(), true);
    const auto a = At(7, 3);
    EXPECT_EQ(FailureOf([&] { m_file->Save(0); }), L"-4 unable to rename temp file!");
    EXPECT_EQ(Read(a), "aaa");
    EXPECT_EQ(m_file->GetFileSize(), 10u);
    holder = nullptr;

    // A channel may be described past the end of the file; only reading its value for the new file
    // fails.
    const auto beyondTheEnd = At(10, 1);
    EXPECT_EQ(FailureOf([&] { m_file->Save(0); }), L"-14 Not enough bytes read from file!");
    beyondTheEnd->Delete();

    At(2, 2, 2);
    EXPECT_EQ(FailureOf([&] { m_file->Save(0); }), L"-21 This method is not implemented for block mode!");
    EXPECT_EQ(a->GetInfo().position, 7u);
    EXPECT_EQ(CloseAndRead(), "..bb...aaa");
    EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(BinaryFile, CompactMovesTheChannelsToTheFront) {
    Open("..bb...aaa");
    const auto a = At(7, 3);
    At(2, 2);
    auto& file = static_cast<FileImp&>(*m_file);
    // The pointer that At returns lives until the end of this statement, so the reference holds
    // during the call.
    file.RemoveChannel(static_cast<ChannelImp&>(*At(0, 2, 5)));
    EXPECT_EQ(file.GetStatistics().deletedBlockChannels, 1u);
    file.Compact();
    EXPECT_EQ(file.GetStatistics().deletedBlockChannels, 0u);
    EXPECT_EQ(file.GetFileSize(), 5u);
    EXPECT_EQ(Read(a), "aaa");
    // Compact gives 5 as the file's size, but the bytes behind the moved channels are still on
    // disk.
    EXPECT_EQ(CloseAndRead(), "bbaaa..aaa");
}

TEST_F(BinaryFile, ReadsClipAtTheEndOfTheChannel) {
    Open("0123456789abcdefghij", true);
    const auto plain = At(4, 10);
    EXPECT_EQ(Read(plain, 8, 5), "cd");
    EXPECT_EQ(Read(plain, 10), "");
    // Index and count add up to 1 in 64 bits, so a check of their sum alone would let this read
    // through.
    EXPECT_EQ(Read(plain, UINT64_MAX, 2), "");
    // The values start at 2 + 1 = 3 and at 5. Their bytes 34 and 56 come out swapped into the
    // machine's order.
    EXPECT_EQ(Read(Describe({.count = 2,
                             .recordOffset = 1,
                             .position = 2,
                             .stride = 2,
                             .path = {},
                             .dataType = UInt16,
                             .byteOrder = ByteOrder::BigEndian})),
              "4365");

    ChannelInfo growing{
        .recordOffset = 1, .position = 6, .stride = 4, .valuesPerBlock = 2, .path = {}, .fixedSize = false};
    // Blocks start at 6, 10 and 14, each with its two values one byte further on. A block at 18
    // would have its second value past the end, at 20, so it does not count.
    EXPECT_EQ(Read(Describe(growing)), "78bcfg");
    growing.position = 20;
    EXPECT_EQ(Describe(growing)->GetSize(), 0u);

    // A position that would wrap must not come out at the front of the file.
    EXPECT_EQ(FailureOf([&] { Read(At(0, UINT64_MAX, 4), 1ull << 62, 1); }),
              L"-14 Not enough bytes read from file!");
}

TEST_F(BinaryFile, RefusesWhatItCannotDo) {
    Open("0123456789");
    const auto plain = At(0, 4);
    const auto empty = m_file->NewChannel(UInt8, ByteOrder::FileDefault);
    char byte = 0;
    EXPECT_EQ(FailureOf([&] { plain->ReadValues(Int8, 0, 0, &byte); }),
              L"-2 Invalid datatype! No automatical conversion is done!");
    EXPECT_EQ(FailureOf([&] { plain->WriteValues(Int8, 0, 1, &byte); }), L"-2 Value type differs");
    EXPECT_EQ(FailureOf([&] { empty->WriteValues(UInt8, 3, 1, &byte); }),
              L"-8 Unable to create new channel with value offset != 0");
    EXPECT_EQ(FailureOf([&] { plain->WriteValues(UInt8, UINT64_MAX, 1, &byte); }), L"-8 Parameter Range!");
    EXPECT_EQ(FailureOf([&] { m_file->AppendChannel(plain.Get(), 3); }),
              L"-8 Size must be greater or equal to append a channel!");
    EXPECT_EQ(FailureOf([&] { m_file->AppendChannelCopy(At(4, 2, 3).Get()); }),
              L"-3000 Writing on block mode is not implemented!");
    EXPECT_EQ(FailureOf([&] { At(4, 2, 3)->Delete(); }),
              L"-12 Write access is not implemented for block mode channels!");
    EXPECT_EQ(FailureOf([&] { m_file->NewChannel(String, ByteOrder::FileDefault); }),
              L"-6 Data type unknown at this method!");
    EXPECT_EQ(FailureOf([&] { m_file->CreateChannel({.path = L"other.bin", .dataType = UInt8}); }),
              L"-7 Channel does not belong to this file!");
    // The path is compared without regard to case.
    m_file->CreateChannel({.path = m_folder.PathOf(L"RUN.BIN").c_str(), .dataType = UInt8});

    plain->Swap(empty.Get());
    EXPECT_EQ(Read(empty), "0123");
    empty->Delete();
    EXPECT_EQ(FailureOf([&] { empty->Delete(); }), L"-3 Has been deleted before");

    Open("0123456789", true);
    // plain belongs to the file that Open has just let go, and a channel does not keep its file
    // open.
    EXPECT_EQ(FailureOf([&] { plain->Resize(1); }), L"-21 FileIO invalid!");
    EXPECT_EQ(FailureOf([&] { At(0, 4)->Resize(5); }), L"-12 Try to write to protected file!");
    EXPECT_EQ(FailureOf([&] { m_file->Save(0); }), L"-12 Tried to write to write protected file!");
}

// Against picking each value out of the bytes, with a window and a budget that every case crosses.
TEST_F(BinaryFile, GathersFieldsAndRunsInAnyOrderOfRequests) {
    std::mt19937 random(2);
    Bytes bytes(200'000, 0);
    std::ranges::generate(bytes, [&] { return static_cast<char>(random()); });
    const auto io = OpenFileIO(m_folder.Write(L"records.bin", bytes).c_str(), true);
    const DataTypeCode types[] = {UInt8, Int16, Float32, Int64, Bytes16};

    for (int round = 0; round < 200; ++round) {
        FileBlockRead reader(io.Get(), 16 + random() % 600, {random() % 3000, 2});
        const std::uint64_t runLength = round % 4 == 0 ? 1 + random() % 5 : 1;
        RecordLayout layout{.position = random() % 50, .fieldBounds = {0}};
        std::vector<ChannelInfo> fields(1 + random() % 9);
        for (ChannelInfo& field : fields) {
            field.dataType = types[random() % 5];
            // Each field begins where the one before it ends. With runs of 2, a UInt8 and an Int16
            // field give the bounds 0, 2 and 6.
            field.recordOffset = layout.fieldBounds.back();
            layout.fieldBounds.push_back(field.recordOffset + runLength * field.ValueSize());
        }
        // Every tenth round puts the records much further apart than the reader's window, which is
        // at most 615 bytes.
        layout.stride = layout.fieldBounds.back() + (round % 10 == 0 ? 20'000 : random() % 3);
        // Position plus all records stays below 200'000, and even the longest stride leaves at
        // least one record, so size is not 0 in the divisions below.
        layout.count = std::min<std::uint64_t>(1 + random() % 100, 190'000 / layout.stride);
        reader.DescribeRecords(layout);

        const std::uint64_t size = layout.count * runLength;
        const std::uint64_t window = 1 + random() % size;
        // Each field is first read once from its start, in order; after that, fields and starting
        // values come at random.
        for (std::size_t turn = 0; turn < 3 * fields.size(); ++turn) {
            ChannelInfo& field = fields[(turn < fields.size() ? turn : random()) % fields.size()];
            field.position = layout.position;
            field.stride = layout.stride;
            field.valuesPerBlock = runLength;
            const std::uint64_t first = turn < fields.size() ? 0 : random() % size;
            Bytes expected;
            Bytes read((size - first) * field.ValueSize(), '?');
            // Value i lies in record i / runLength at place i % runLength: with runs of 3, value 7
            // is the second one of record 2.
            for (std::uint64_t i = first; i < size; ++i) {
                expected += bytes.substr(field.position + i / runLength * field.stride + field.recordOffset +
                                             i % runLength * field.ValueSize(),
                                         field.ValueSize());
            }
            for (std::uint64_t i = first; i < size; i += window)
                reader.ReadBlocks(field, i, std::min(window, size - i),
                                  &read[(i - first) * field.ValueSize()]);
            ASSERT_EQ(read, expected) << "round " << round << ", turn " << turn;
        }
    }
}

}  // namespace
}  // namespace qo::util::file::bin
