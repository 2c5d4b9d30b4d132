#include <algorithm>

#include "BlockScript.h"

namespace liro::test {
namespace {

using namespace std::string_literals;

TEST(FixedWidthBlock, ServesEveryTypeFromAnsiAndUtf16) {
    const std::wstring lines =
        L"title\r\n"
        L" 200  -1 70000 65535-2147483648-1    9007199254740993 0,1 1.234,5 Z\xFCrich 01.02.2003\r\n"
        L"  -1 256    -1    -1      12abc  -9223372036854775808-1,5    1e-3        31.12.1999\r\n";
    for (const std::string& data : {std::string(lines.begin(), lines.end()), Utf16Bytes(lines)}) {
        ScriptRun run = RunBlockScript(R"(
            File.Formatter.LineFeeds = vbCrLf
            File.Formatter.TrimCharacters = " "
            File.SkipLine
            Set block = File.GetFixedWidthBlock()
            types = Array(eI8, eByte, eI16, eU16, eI32, eU32, eI64, eR32, eR64, eString, eTime)
            widths = Array(4, 4, 6, 6, 11, 2, 20, 4, 8, 8, 10)
            For i = 0 To UBound(types)
                AddColumn block, "c" & types(i), types(i), widths(i)
            Next
            Publish block

            ' Symbols and the time format still reach the block; the other settings don't.
            With File.Formatter
                .DecimalPoint = ","
                .ThousandSeparator = "."
                .TimeFormat = "DD.MM.YYYY"
                .LineFeeds = "1"
                .TrimCharacters = ""
            End With)",
                                       {.data = data});
        ExpectValues(run, L"c1", {-56, -1});
        ExpectValues(run, L"c5", {255, 0});
        ExpectValues(run, L"c2", {4464, -1});
        ExpectValues(run, L"c6", {65535, 65535});
        ExpectValues(run, L"c3", {INT32_MIN, 12});
        ExpectValues(run, L"c7", {UINT32_MAX, 0});
        ExpectValues(run, L"c4", {9007199254740993, INT64_MIN});
        ExpectValues(run, L"c9", {0.1f, -1.5f});
        ExpectValues(run, L"c10", {1234.5, 0.001});
        ExpectValues(run, L"c23", {L"Z\xFCrich", L""});
        ExpectValues(run, L"c30",
                     {Time{"2003-02-01T00:00:00.000000000"}, Time{"1999-12-31T00:00:00.000000000"}});
    }
}

// A column that holds the sign as a number holds it as a value, and the host must get that value, not a gap.
TEST(FixedWidthBlock, TheNoValueSignReadsAsItsNumber) {
    for (const char* sign : {"n/a", "-999"}) {
        ScriptRun run = RunBlockScript(std::string(R"(
            File.Formatter.TrimCharacters = " "
            File.Formatter.NoValueSign = ")") +
                                           sign + R"("
            Set block = File.GetFixedWidthBlock()
            AddColumn block, "number", eR64, 4
            Publish block)",
                                       {.data = " n/a\n-999\n 1.5\n"});
        ExpectValues(run, L"number", {0, -999, 1.5});
    }
}

TEST(FixedWidthBlock, SamplesAndRaggedLinesFollowTheVersion) {
    const char* const script = R"(
        Set block = File.GetFixedWidthBlock()
        AddColumn(block, "a", eI32, 2).Formatter.SampleWidth = 3
        AddColumn block, "b", eI32, 4
        On Error Resume Next
        block.Channels.Add "text", eString : NoteError
        block.Channels.Add "huge", 8 : NoteError
        Publish block)";
    const std::string data = "1112131000\n2122232\n31\n41424";
    ScriptRun clipping = RunBlockScript(script, {.version = L"1.5", .data = data});
    EXPECT_EQ(WithoutErrorTexts(clipping.Notes()), (Notes{"ok", "213"}));
    ExpectValues(clipping, L"a", {11, 12, 13, 21, 22, 23, 31, 0, 0, 41, 42});
    ExpectValues(clipping, L"b", {1000, 2, 0});
    ExpectValues(clipping, L"text", {L"", L"", L""});

    ScriptRun older = RunBlockScript(script, {.version = L"1.4", .data = data});
    EXPECT_EQ(WithoutErrorTexts(older.Notes()), (Notes{"213", "213"}));
    ExpectValues(older, L"b", {1000, 0, 0});
}

// Editors strip the blanks at the ends of lines, so a line may end inside its last values.
TEST(FixedWidthBlock, AValueStopsBeforeTheLineFeedThatEndsItsLine) {
    for (const std::wstring feed : {L"\n", L"\r\n"}) {
        // Texts that are all ASCII take another road than the others.
        for (const std::wstring first : {L"xy\xFC", L"xyz"}) {
            const std::wstring text = first + L"uv" + feed + L"abcdefg12" + feed + L"abc" + feed + L"abcdef" +
                                      feed + L"abcdefg1" + feed + L"lastlin";
            for (const std::string& data : {std::string(text.begin(), text.end()), Utf16Bytes(text)}) {
                SCOPED_TRACE(testing::Message() << feed.size() << " " << data.size());
                ScriptRun run = RunBlockScript("feed = " + std::to_string(feed.size()) + R"(
                    If feed = 2 Then File.Formatter.LineFeeds = vbCrLf
                    Set block = File.GetFixedWidthBlock()
                    AddColumn block, "a", eString, 3
                    AddColumn block, "b", eString, 4
                    AddColumn block, "c", eI32, 2
                    Publish block)",
                                               {.data = data});
                ExpectValues(run, L"a", {first, L"abc", L"abc", L"abc", L"abc", L"las"});
                ExpectValues(run, L"b", {L"uv", L"defg", L"", L"def", L"defg", L"tlin"});
                ExpectValues(run, L"c", {0, 12, 0, 0, 1});
            }
        }
    }
}

TEST(FixedWidthBlock, PositionAndLengthCanChangeAfterReading) {
    ScriptRun run = RunBlockScript(R"(
        Set block = File.GetFixedWidthBlock()
        Set c = AddColumn(block, "c", eI32, 1)
        NoteValues c
        Note block.BlockLength
        block.BlockLength = 2
        block.Position = 2
        NoteValues c
        block.BlockLength = 9
        NoteValues c
        Note block.BlockLength
        block.Position = 100
        Note c.Size
        On Error Resume Next
        block.Position = 1E19 : NoteError
        Note block.Position)",
                                   {.data = "1\n2\n3\n4\n"});
    EXPECT_EQ(WithoutErrorTexts(run.Notes()),
              (Notes{"[1][2][3][4]", "-1", "[2][3]", "[2][3][4]", "4", "0", "208", "100"}));
}

TEST(FixedWidthBlock, AWidthInBytesReplacesTheLineFeeds) {
    const std::string script = R"(
        Set block = File.GetFixedWidthBlock()
        block.BlockWidth = width
        block.BlockLength = 1
        AddColumn(block, "a", eI32, 1).Formatter.SampleWidth = 3
        AddColumn block, "b", eString, 4
        Publish block

        Set beyond = File.GetFixedWidthBlock()
        beyond.BlockWidth = width
        beyond.Position = 100
        Note AddColumn(beyond, "c", eI32, 1).Size)";
    for (const auto& [width, data] :
         {std::pair("5", "123a\n456cd78"s), {"10", Utf16Bytes(L"123a\n456cd78") + "9"}}) {
        ScriptRun run = RunBlockScript("width = "s + width + script, {.data = data});
        EXPECT_EQ(run.Notes(), Notes{"0"});
        ExpectValues(run, L"a", {1, 2, 3, 4, 5, 6, 7, 8});
        ExpectValues(run, L"b", {L"a\n", L"cd"});
    }
}

TEST(FixedWidthBlock, ColumnsStayInStepWithTheChannels) {
    ScriptRun run = RunBlockScript(R"(
        Set block = File.GetFixedWidthBlock()
        Note block.Channels.Add("gone", eI32).Formatter.CharacterCount
        block.Channels.RemoveAll
        On Error Resume Next
        block.Channels.Add "refused", 8
        On Error GoTo 0
        Set a = AddColumn(block, "a", eI32, 1)
        Set b = AddColumn(block, "b", eI32, 2)
        Set c = AddColumn(block, "c", eI32, 3)
        NoteValues c
        block.Channels.Swap 1, 3
        NoteValues a
        block.Channels.Remove "b"
        NoteValues a
        c.Formatter.SampleWidth = 0
        NoteValues c
        NoteValues a
        c.Formatter.SampleWidth = 1
        c.Formatter.CharacterCount = 0
        NoteValues c

        ' Columns that add up to 2^32 don't come round to the start of the line.
        c.Formatter.CharacterCount = 65536
        c.Formatter.SampleWidth = 65536
        NoteValues a

        Set block = Nothing : Set a = Nothing : Set c = Nothing
        b.Formatter.CharacterCount = 7
        Note b.Formatter.CharacterCount
        On Error Resume Next
        Note b.Size : NoteError)",
                                   {.data = "123456\n"});
    EXPECT_EQ(WithoutErrorTexts(run.Notes()),
              (Notes{"10", "[456]", "[6]", "[4]", "", "[1]", "", "[0]", "7", "225"}));
}

// Enough lines for the channels to share their passes, in windows that cut through lines.
TEST(FixedWidthBlock, ManyChannelsPulledInTurnGetTheirOwnValues) {
    std::string data;
    std::vector<Values> expected(4);
    for (int line = 0, next = 100'000; line < 6000; ++line, data += '\n') {
        for (const int channel : {0, 1, 1, 1, 2, 3, 3}) {
            data += std::to_string(++next);
            expected[channel].push_back(next);
        }
    }
    ScriptRun run = RunBlockScript(R"(
        Set block = File.GetFixedWidthBlock()
        AddColumn block, "a", eR64, 6
        AddColumn(block, "b", eI32, 6).Formatter.SampleWidth = 3
        AddColumn block, "c", eR32, 6
        AddColumn(block, "d", eI64, 6).Formatter.SampleWidth = 2
        Publish block)",
                                   {.data = data});
    for (const std::uint32_t window : {standin::kWindow, 1001u}) {
        const standin::Tree tree = run.Tree({.window = window});
        EXPECT_TRUE(std::ranges::equal(tree.groups.at(0).channels, expected, {}, &standin::Channel::values));
    }
}

TEST(FixedWidthBlock, ReadsLongLinesAndBeyondFourGibibytes) {
    const TempFolder folder;
    const std::string padding(70'000, ' ');
    const std::wstring path =
        folder.WriteSparse(L"huge.txt", (1ull << 32) - 5, "12" + padding + "34\n56" + padding + "78\n");
    ScriptRun run = RunBlockScript(R"(
        File.Position = 2 ^ 32 - 5
        Set block = File.GetFixedWidthBlock()
        AddColumn block, "a", eI32, 70002
        AddColumn block, "b", eI32, 2
        Publish block

        Set whole = File.GetFixedWidthBlock()
        whole.Position = (2 ^ 32 - 5) - 61352 * 70005.0
        whole.BlockWidth = 70005
        Set c = AddColumn(whole, "c", eI32, 2)
        Note c.Size
        Note c.Values(c.Size))",
                                   {.dataPath = path});
    EXPECT_EQ(run.Notes(), (Notes{"61354", "56"}));
    ExpectValues(run, L"a", {12, 56});
    ExpectValues(run, L"b", {34, 78});
}

}  // namespace
}  // namespace liro::test
