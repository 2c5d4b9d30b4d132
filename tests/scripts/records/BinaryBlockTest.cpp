/*
 * Runs short scripts that describe binary data as records of channels, and compares the script's
 * notes and the values the host pulls with values worked out by hand. A case builds its bytes,
 * often with Record, and hands them to RunBlockScript together with a script that makes the block,
 * adds channels and mostly publishes them. The notes come back through run.Notes(), the values
 * through ExpectValues, run.Channel or run.Tree. Several cases pull the same channels again in
 * small windows, because a window's border may fall anywhere in the data.
 */
#include <algorithm>
#include <utility>

#include "BlockScript.h"

namespace liro::test {
namespace {

using namespace std::string_literals;

// Joins the bytes of the values without padding. Each value is reversed on its own, so big-endian
// changes the bytes within a value but not the order of the values: Record(true,
// std::int16_t{258}) gives 01 02, and false gives 02 01 on a little-endian machine. The width
// comes from the argument's type, so a plain literal takes four bytes unless the type is named. At
// least one value is needed, as a fold over + has no result for none.
template <class... T>
std::string Record(bool bigEndian, T... values) {
    const auto bytesOf = [bigEndian](const auto& value) {
        std::string bytes(reinterpret_cast<const char*>(&value), sizeof value);
        if (bigEndian)
            std::ranges::reverse(bytes);
        return bytes;
    };
    return (bytesOf(values) + ...);
}

TEST(BinaryBlock, ServesEveryTypeInBothByteOrders) {
    for (const bool bigEndian : {false, true}) {
        // Naming the types makes the plain literals below take the widths of the channels:
        // 1+1+2+2+4+4+8+4+8 = 34 bytes a record, in the order in which the script adds the
        // channels.
        const auto record = Record<std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t,
                                   std::uint32_t, std::int64_t, float, double>;
        // The three bytes in front put every value at an odd or shifted offset, and the seven
        // behind are too few for a fourth record. The second row shows a wrong byte order at once,
        // as 258 is 0x0102 and 16909060 is 0x01020304. 9007199254740993 is 2^53 + 1, which a
        // double cannot hold, so an eI64 that passed through one would differ.
        const std::string data =
            "hdr" +
            record(bigEndian, -128, 255, -32768, 65535, INT32_MIN, UINT32_MAX, INT64_MIN, -1.5f, 1e300) +
            record(bigEndian, 1, 2, 258, 513, 16909060, 67305985, 9007199254740993, 0.1f, -0.1) +
            record(bigEndian, 127, 0, 32767, 0, INT32_MAX, 0, INT64_MAX, 3e38f, 5e-324) + "partial";
        // Position and byte order are changed back after the block is made and before it has
        // channels. The expected values hold only if the block took both when it was created.
        ScriptRun run = RunBlockScript((bigEndian ? "File.Formatter.ByteOrder = eBigEndian"s : ""s) + R"(
            File.Position = 3
            Set block = File.GetBinaryBlock()
            File.Position = 0
            File.Formatter.ByteOrder = eLittleEndian
            For Each t In Array(eI8, eByte, eI16, eU16, eI32, eU32, eI64, eR32, eR64)
                block.Channels.Add "c" & t, t
            Next
            Publish block)",
                                       {.data = data});
        // The script names a channel after the number of its type constant, so the digits here
        // follow the constants and not the order of the columns.
        ExpectValues(run, L"c1", {-128, 1, 127});
        ExpectValues(run, L"c5", {255, 2, 0});
        ExpectValues(run, L"c2", {-32768, 258, 32767});
        ExpectValues(run, L"c6", {65535, 513, 0});
        ExpectValues(run, L"c3", {INT32_MIN, 16909060, INT32_MAX});
        ExpectValues(run, L"c7", {UINT32_MAX, 67305985, 0});
        ExpectValues(run, L"c4", {INT64_MIN, 9007199254740993, INT64_MAX});
        ExpectValues(run, L"c9", {-1.5f, 0.1f, 3e38f});
        ExpectValues(run, L"c10", {1e300, -0.1, 5e-324});
    }
}

TEST(BinaryBlock, RefusesTypesThatRecordsCannotHold) {
    // The loop goes on after a refusal, so each type leaves one note. The count at the end shows
    // that a refused type leaves no channel behind.
    const char* const script = R"(
        Set block = File.GetBinaryBlock()
        On Error Resume Next
        For Each t In Array(1, 8, eString, eTime, 0)
            block.Channels.Add "c", t
            NoteError
        Next
        Note block.Channels.Count)";
    // Type 1 is what the versions differ in: 1.3 refuses it and ends with no channel, while 1.4
    // takes it and ends with one. The other four are refused by both.
    EXPECT_EQ(WithoutErrorTexts(RunBlockScript(script, {.version = L"1.3", .data = ""}).Notes()),
              (Notes{"213", "213", "213", "213", "213", "0"}));
    EXPECT_EQ(WithoutErrorTexts(RunBlockScript(script, {.version = L"1.4", .data = ""}).Notes()),
              (Notes{"ok", "213", "213", "213", "213", "1"}));
}

// The masked bits are not shifted down, and for the 8-, 16- and 32-bit signed types the mask's
// highest bit becomes the sign from 1.3 on. The bytes 00 A8 are 0xA800; 0x0FFF leaves 0x0800,
// whose bit 11 is the mask's highest, so the value is 0x0800 - 0x1000 = -2048. Version 1.0 gives
// the bare 0x0800.
TEST(BinaryBlock, MasksKeepBitsInPlaceAndExtendTheSign) {
    const struct {
        const wchar_t* version;
        std::string type, mask, data;
        // Unsigned types keep the plain masked value, as 0xF81F behind 0x0FF0 is 0x0810. The eI64
        // case stays positive too, although its mask's highest bit is set. A mask with no bit
        // inside the type gives 0, and eR32 ignores the mask.
        Values expected;
    } cases[] = {
        {L"1.3", "eI16", "0x0FFF", "\x00\xA8\xFF\xA7"s, {-2048, 0x07FF}},
        {L"1.0", "eI16", "0x0FFF", "\x00\xA8\xFF\xA7"s, {0x0800, 0x07FF}},
        {L"1.7", "eI16", "0x0FF0", "\x1F\x08\x1F\xF0"s, {-2032, 0x0010}},
        {L"1.7", "eI16", "0x10000", "\xFF\xFF"s, {0}},
        {L"1.7", "eU16", "0x0FF0", "\x1F\xF8"s, {0x0810}},
        {L"1.7", "eByte", "0xF0", "\xAB"s, {0xA0}},
        {L"1.7", "eI8", "0xF0", "\xAB"s, {-0x60}},
        {L"1.7", "eI8", "0x0F", "\xAB\xA7"s, {-5, 7}},
        {L"1.7", "eI32", "0xFFFFFF", "\x00\x00\x80\x12"s, {-0x800000}},
        {L"1.7", "eI32", "0xFFFFFFFE", "\xFF\xFF\xFF\xFF"s, {-2}},
        {L"1.7", "eU32", "0x80000001", "\xFF\xFF\xFF\xFF"s, {0x80000001}},
        {L"1.7", "eI64", "0x8000FFFF", std::string(8, '\xFF'), {0x8000FFFF}},
        {L"1.7", "eR32", "0x0F", Record(false, -1.5f), {-1.5f}},
    };
    for (const auto& [version, type, mask, data, expected] : cases) {
        SCOPED_TRACE(type + " " + mask);
        ScriptRun run = RunBlockScript("Set block = File.GetBinaryBlock() : block.Channels.Add(\"c\", " +
                                           type + ").Formatter.BitMask = \"" + mask + "\" : Publish block",
                                       {.version = version, .data = data});
        ExpectValues(run, L"c", expected);
    }
}

TEST(BinaryBlock, TheLayoutFollowsTheChannelsAndTheWidth) {
    // With twelve bytes, a alone has 12 / 2 = 6 records. The eR64 and the byte make a record 11
    // bytes long, which fits once. After the removal the channels need three bytes, so the width
    // of 2 gives way to them: 12 / 3 = 4. The swap then puts b in front of a, and records of four
    // bytes from position 1 give b the bytes 1 and 5 and a the pairs behind them. In the second
    // block, RemoveAll must bring the next channel back to offset 0.
    ScriptRun run = RunBlockScript(R"(
        Set block = File.GetBinaryBlock()
        Set a = block.Channels.Add("a", eI16)
        Note a.Size
        block.Channels.Add "gone", eR64
        Set b = block.Channels.Add("b", eByte)
        Note a.Size
        block.Channels.Remove "gone"
        block.BlockWidth = 2
        Note a.Size
        block.Channels.Swap 1, 2
        block.BlockWidth = 4
        block.Position = 1
        a.Formatter.ByteOrder = eBigEndian
        Publish block

        Set block = File.GetBinaryBlock()
        block.Channels.Add "gone", eR64
        Note block.Channels.Item(1).Size
        block.Channels.RemoveAll
        block.BlockLength = 2
        block.Channels.Add("c", eI16).Formatter.ByteOrder = 0
        Publish block)",
                                   {.data = "\0\1\2\3\4\5\6\7\10\11\12\13"s});
    EXPECT_EQ(run.Notes(), (Notes{"6", "1", "4", "1"}));
    ExpectValues(run, L"b", {1, 5});
    ExpectValues(run, L"a", {0x0203, 0x0607});
    ExpectValues(run, L"c", {0x0100, 0x0302});
}

TEST(BinaryBlock, TheFirstReadFreezesAChannelButNotItsNeighbours) {
    // Reading a fixes its byte order, offset and record width, so the later changes leave it at
    // [257][4]. Channel c has not been read and follows the new width of 5, which gives it bytes 3
    // and 8 instead of 3 and 7. The mask is not frozen: 257 behind 0x7FF0 is 256. Setting the
    // position to its present value passes, but a different one fails with 231. The longer block
    // does not lengthen a, so its third value is error 211.
    ScriptRun run = RunBlockScript(R"(
        Set block = File.GetBinaryBlock()
        Set a = block.Channels.Add("a", eI16)
        Set b = block.Channels.Add("b", eByte)
        Set c = block.Channels.Add("c", eByte)
        block.BlockLength = 2
        NoteValues a
        NoteValues b
        a.Formatter.ByteOrder = eBigEndian
        block.BlockWidth = 5
        NoteValues a
        NoteValues c
        a.Formatter.BitMask = "0x7FF0"
        NoteValues a
        On Error Resume Next
        block.Position = 0 : NoteError
        block.Position = 1 : NoteError
        block.BlockLength = 3
        Note a.Size
        a.Values 3 : NoteError)",
                                   {.data = "\1\1\2\3\4\0\6\7\10\11\12\13"s});
    EXPECT_EQ(WithoutErrorTexts(run.Notes()),
              (Notes{"[257][4]", "[2][6]", "[257][4]", "[3][8]", "[256][0]", "ok", "231", "2", "211"}));
}

// A read channel keeps the layout that it read with, and delivers no more values than the block holds now:
// a block made longer gives it none, a block made shorter cuts it. So a concatenation of it has no gap, and a
// sum or a product no value that the channel lacks.
TEST(BinaryBlock, AFrozenChannelTellsTheHostWhatItDelivers) {
    struct Data {
        std::string bytes, firstValue;
    };
    const Data eight{"\0\1\2\3\4\5\6\7"s, "256"};  // the eI16 values 256, 770, 1284, 1798
    // Six records of two bytes for an automatic layout, the last two of them the trailer.
    const Data tail{
        Record<std::int16_t, std::int16_t, std::int16_t, std::int16_t>(false, 1, 2, 3, 4) + "TRLR", "1"};
    // The setting is changed from before to after once the channel has been read. The other
    // channel of each processor holds no value and 20: the sum takes a missing value as nothing
    // (256, then 770 + 20 = 790), while the product has none there. Behind the end of the shorter
    // channel, both pass on the longer one's values.
    const struct {
        std::string setting, before, after;
        Data data;
        Values frozen, joined, sum, product;
    } cases[] = {
        {"Length", "2", "4", eight, {256, 770}, {256, 770, kNone, 20}, {256, 790}, {kNone, 15400}},
        {"Width", "4", "-1", eight, {256, 1284}, {256, 1284, kNone, 20}, {256, 1304}, {kNone, 25680}},
        {"Length", "-1", "4", tail, {1, 2, 3, 4}, {1, 2, 3, 4, kNone, 20}, {1, 22, 3, 4}, {kNone, 40, 3, 4}},
        // Three records of four bytes now, while the channel still reads every second pair of bytes.
        {"Width", "-1", "4", tail, {1, 2, 3}, {1, 2, 3, kNone, 20}, {1, 22, 3}, {kNone, 40, 3}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE("Block" + each.setting + " " + each.before + " to " + each.after);
        // Reading a.Values(1) is the step that freezes the channel, so it has to stand between the
        // two settings.
        ScriptRun run = RunBlockScript(R"(
            Set block = File.GetBinaryBlock()
            block.Block)" + each.setting + " = " +
                                           each.before + R"(
            Set a = block.Channels.Add("a", eI16)
            Note a.Values(1)
            block.Block)" + each.setting + " = " +
                                           each.after + R"(
            Note a.Size
            Publish block
            Set channels = Root.ChannelGroups.Item(1).Channels
            Set e = channels.Add("e", eR64)
            e.Values(2) = 20
            For Each kind In Array(Array("joined", eConcatProcessor), Array("sum", eAddProcessor), _
                                   Array("product", eMultiplyProcessor))
                Set p = channels.AddProcessedChannel(kind(0), eR64, kind(1))
                p.Channels.Add a
                p.Channels.Add e
            Next)",
                                       {.data = each.data.bytes});
        EXPECT_EQ(run.Notes(), (Notes{each.data.firstValue, std::to_string(each.frozen.size())}));
        for (const auto& [name, expected] :
             {std::pair{L"a", each.frozen}, std::pair{L"joined", each.joined}, std::pair{L"sum", each.sum},
              std::pair{L"product", each.product}}) {
            // A window of three rows spans the joint of the concatenation, and a window of one
            // also starts right behind the frozen channel's last value.
            for (const std::uint32_t window : {standin::kWindow, 1u, 3u}) {
                const standin::Channel channel = run.Channel(name, window);
                EXPECT_EQ(channel.values, expected) << standin::ToUtf8(name) << " by " << window;
                EXPECT_EQ(channel.rows, expected.size()) << standin::ToUtf8(name);
            }
        }
    }
}

// The guide's recording, whose header counts the records, on files that hold fewer, or end inside a record.
// Every channel, and what is made of it, has the records that are there whole, up to the count.
TEST(BinaryBlock, ARecordingCutShortGivesTheRecordsThatItHolds) {
    // With the spare byte that recording adds, a sample takes four bytes in the file, and the
    // script sets BlockWidth to 4 because the two channels cover only three.
    struct Sample {
        std::int16_t force;  // scaled by 0.5
        std::uint8_t switchByte;
        int switched;  // behind the mask 0x80
    };
    const Sample samples[] = {{100, 0x81, 128}, {-200, 0x00, 0}, {10, 0x80, 128}};
    // Writes the header, the first whole samples and then cut, a piece of a further record. There
    // are three samples, so whole must not exceed 3.
    const auto recording = [&](std::int16_t header, int whole, const std::string& cut) {
        std::string data = "R1" + Record(true, header);
        for (int i = 0; i < whole; ++i)
            data += Record(true, samples[i].force, samples[i].switchByte) + "\xFF";
        return data + cut;
    };
    const struct {
        const char* what;
        std::int16_t header;
        std::string data;
        // The smaller of the header's count and the whole records. A record without its spare byte
        // is not whole, even though the bytes of both channels are there.
        int held;
    } cases[] = {
        {"two of three", 3, recording(3, 2, ""), 2},
        {"cut inside the force", 3, recording(3, 2, "\x00"s), 2},
        {"cut before the spare byte", 3, recording(3, 2, Record(true, std::int16_t{10}, '\x80')), 2},
        {"nothing but the header", 3, recording(3, 0, "\x00\x0A"s), 0},
        {"all three", 3, recording(3, 3, ""), 3},
        {"fewer counted than held", 1, recording(1, 3, "\x01"s), 1},
    };
    for (const auto& [what, header, data, held] : cases) {
        SCOPED_TRACE(what);
        // The two reads at the top move the file's position to 4, so the block starts behind the
        // header. Each processed channel and force then notes its size, its last value if it has
        // one, and the error for the value behind that.
        ScriptRun run = RunBlockScript(R"(
            File.Formatter.ByteOrder = eBigEndian
            If File.GetCharacters(2) <> "R1" Then RaiseError
            records = File.GetNextBinaryValue(eI16)

            Set block = File.GetBinaryBlock()
            block.BlockLength = records
            block.BlockWidth = 4
            Set force = block.Channels.Add("Force", eI16)
            force.Factor = 0.5
            block.Channels.Add("Switch", eByte).Formatter.BitMask = "0x80"
            Publish block

            Set channels = Root.ChannelGroups.Item(1).Channels
            For Each kind In Array(Array("joined", eConcatProcessor), Array("sum", eAddProcessor))
                Set p = channels.AddProcessedChannel(kind(0), eR64, kind(1))
                p.Channels.Add force
                p.Channels.Add block.Channels.Item(2)
            Next
            Note block.BlockLength
            On Error Resume Next
            seen = Array(force, channels.Item("joined"), channels.Item("sum"))
            For Each channel In seen
                Note channel.Size
                If channel.Size > 0 Then Note channel.Values(channel.Size)
                channel.Values channel.Size + 1 : NoteError
            Next)",
                                       {.data = data});
        // The host gets Force as raw counts, while the script and the processors see it scaled.
        // The forces are even, so the integer division by 2 is exact: 100 gives 50, and 50 + 128 =
        // 178 in the sum.
        Values force, switched, scaledForce, sum;
        for (int i = 0; i < held; ++i) {
            force.push_back(samples[i].force);
            switched.push_back(samples[i].switched);
            scaledForce.push_back(samples[i].force / 2);
            sum.push_back(samples[i].force / 2 + samples[i].switched);
        }
        Values joined = scaledForce;
        joined.insert(joined.end(), switched.begin(), switched.end());

        // BlockLength stays at the header's count, even when fewer records are held: "two of
        // three" notes 3 here and sizes of 2 and 4 below.
        Notes notes{std::to_string(header)};
        for (const Values* values : {&scaledForce, &joined, &sum}) {
            notes.push_back(std::to_string(values->size()));
            if (!values->empty())
                notes.push_back(values->back().ToString());
            notes.emplace_back("211");
        }
        EXPECT_EQ(WithoutErrorTexts(run.Notes()), notes);
        for (const auto& [name, expected] : {std::pair{L"Force", force}, std::pair{L"Switch", switched},
                                             std::pair{L"joined", joined}, std::pair{L"sum", sum}}) {
            for (const std::uint32_t window : {standin::kWindow, 1u, 3u}) {
                const standin::Channel channel = run.Channel(name, window);
                EXPECT_EQ(channel.values, expected) << standin::ToUtf8(name) << " by " << window;
                EXPECT_EQ(channel.rows, expected.size()) << standin::ToUtf8(name);
            }
        }
    }
}

TEST(BinaryBlock, NothingIsMadeUpBeyondTheEndOfTheFile) {
    // The first three extents start behind the five bytes and hold nothing, and 1E19 lies beyond
    // the range of a signed 64-bit integer. The last asks for four records of two bytes, of which
    // two are whole. Byte 5 exists, but it is half a record, so a.Values 3 is an error too.
    ScriptRun run = RunBlockScript(R"(
        On Error Resume Next
        For Each extent In Array(Array(6, -1), Array(1E19, -1), Array(1E19, 4), Array(0, 4))
            Set block = File.GetBinaryBlock()
            block.Position = extent(0)
            block.BlockLength = extent(1)
            Set a = block.Channels.Add("a", eByte)
            Set b = block.Channels.Add("b", eByte)
            Note a.Size
            a.Values 3 : NoteError
        Next
        b.Values 3 : NoteError
        a.Values 5 : NoteError
        a.Values 0 : NoteError
        Publish block)",
                                   {.data = "\1\2\3\4\5"s});
    EXPECT_EQ(WithoutErrorTexts(run.Notes()),
              (Notes{"0", "211", "0", "211", "0", "211", "2", "211", "211", "211", "211"}));
    ExpectValues(run, L"a", {1, 3});
    ExpectValues(run, L"b", {2, 4});
}

// Enough records for the channels to share their passes.
TEST(BinaryBlock, ManyChannelsPulledInTurnGetTheirOwnValues) {
    constexpr int kChannels = 12;
    constexpr int kRecords = 9000;
    std::string data;
    std::vector<Values> expected(kChannels);
    // Number i goes to channel i % 12. Indexes 5 and 7 are the script's Items 6 and 8, as the
    // script counts from one, and they alone have another byte order or a mask, so a channel
    // served from its neighbour's settings would differ.
    for (int i = 0; i < kChannels * kRecords; ++i) {
        data += Record(i % kChannels == 5, i);
        expected[i % kChannels].push_back(i % kChannels == 7 ? i & 0xFF : i);
    }
    ScriptRun run = RunBlockScript(R"(
        Set block = File.GetBinaryBlock()
        For i = 1 To 12
            block.Channels.Add "c", eU32
        Next
        block.Channels.Item(6).Formatter.ByteOrder = eBigEndian
        block.Channels.Item(8).Formatter.BitMask = "0xFF"
        Publish block)",
                                   {.data = data});
    // 9000 is no multiple of 700, so the last window is a short one. The channels all bear the
    // same name and are therefore compared by their place.
    for (const std::uint32_t window : {standin::kWindow, 700u}) {
        const standin::Tree tree = run.Tree({.window = window});
        EXPECT_TRUE(std::ranges::equal(tree.groups.at(0).channels, expected, {}, &standin::Channel::values));
    }
}

TEST(BinaryBlock, ReadsBeyondFourGibibytes) {
    const TempFolder folder;
    // The four bytes lie behind a gap of 5 GiB that reads as zeros. Records of four bytes make 5 *
    // 2^30 / 4 + 1 = 1342177281, and the last one's second half, 03 04, is 0x0403 = 1027. The
    // block six bytes before the end has one record of zeros in front.
    const std::wstring path = folder.WriteSparse(L"huge.bin", 5ull << 30, "\1\2\3\4");
    ScriptRun run = RunBlockScript(R"(
        Set whole = File.GetBinaryBlock()
        whole.BlockWidth = 4
        whole.Channels.Add "first", eI16
        Set last = whole.Channels.Add("second", eI16)
        Note last.Size
        Note last.Values(last.Size)

        File.Position = File.Size - 6
        Set block = File.GetBinaryBlock()
        block.Channels.Add "a", eByte
        block.Channels.Add "b", eByte
        Publish block)",
                                   {.dataPath = path});
    EXPECT_EQ(run.Notes(), (Notes{"1342177281", "1027"}));
    ExpectValues(run, L"a", {0, 1, 3});
    ExpectValues(run, L"b", {0, 2, 4});
}

}  // namespace
}  // namespace liro::test
