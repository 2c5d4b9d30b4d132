/*
 * Runs the same expectations against string, binary and fixed-width blocks, then tests what
 * differs between them. EveryBlock is instantiated once per Kind; its fixture builds a script with
 * two channels, a and b, and Expect runs a table of rows behind it. The rows of a table share that
 * script and its objects, so they depend on their order. The plain Blocks tests cover limits,
 * plugin versions and the bit mask.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/Outcomes.h"

namespace liro::test {
namespace {

using namespace std::string_literals;

// A kind of block, with data in which two eI32 channels hold 1, 3 and 2, 4.
struct Kind {
    // Goes into the script as part of File.Get...Block and of the constant e...Block, so it must
    // match both spellings.
    std::string name;
    std::string data;
};

// Found by gtest through the type's namespace; PrintToStringParamName uses it to name the tests,
// so it may write only letters, digits and underscores.
void PrintTo(const Kind& kind, std::ostream* out) {
    *out << kind.name;
}

// Gives each channel as index, name and a blank, such as "0a 1b ". Index counts from 0, while
// Item, Remove and Swap count from 1.
const std::string kList = R"(
    Function List(channels)
        Dim c
        For Each c In channels
            List = List & c.Index & c.Name & " "
        Next
    End Function)";

// The error for reading a property that needs the block, from a channel that is no longer in it.
std::string LeftBlock(const std::string& property) {
    return "225: The DirectAccessChannel has been removed from its Block. You cannot access the property " +
           property + ".";
}

// Raised for a removed channel both by its formatter's Block and by AddDirectAccessChannel. The
// text is compared exactly, including the two blanks after "Block.".
const std::string kInvalidChannel =
    "226: The provided DirectAccessChannel has been removed from its Block.  As a result it is invalid and "
    "may "
    "not be added to a ChannelGroup or ProcessedChannel.";

// What holds for every kind of block.
class EveryBlock : public testing::TestWithParam<Kind> {
protected:
    static std::string Block() { return "File.Get" + GetParam().name + "Block"; }

    // The order of the two Add calls gives a the first column and b the second. The name group
    // stands for the Channels collection of "g", not for the group itself. The text ends with a
    // line break, so that more script can follow.
    static std::string TwoChannels() {
        return "Set block = " + Block() + R"( : Set channels = block.Channels
            Set a = channels.Add("a", eI32) : Set b = channels.Add("b", eI32)
            Set group = Root.ChannelGroups.Add("g").Channels
        )";
    }

    // Passes List as global code, so that every row can call it.
    static void Expect(const std::vector<Outcome>& outcomes) {
        ExpectOutcomes(TwoChannels(), outcomes, {.data = GetParam().data, .globals = kList});
    }
};

// The binary data is a std::string literal (the s suffix); a plain literal would end at its first
// zero byte. The fixed-width columns are 10 characters wide, which is also the default
// CharacterCount.
INSTANTIATE_TEST_SUITE_P(, EveryBlock,
                         testing::Values(Kind{"String", "1,2\n3,4\n"},
                                         Kind{"Binary", "\1\0\0\0\2\0\0\0\3\0\0\0\4\0\0\0"s},
                                         Kind{"FixedWidth", "         1         2\n         3         4\n"}),
                         testing::PrintToStringParamName());

TEST_P(EveryBlock, KnowsItsKindAndSoDoItsFormatters) {
    const std::string kind = "e" + GetParam().name + "Block";
    // Each pass compares the answer with the expected one, so True is noted for the numbers that
    // must not match as well, including -1 and 3, which lie outside the constants 0 to 2. The 3 is
    // eI32.
    Expect({
        {"For k = -1 To 3 : Note block.IsKindOf(k) = (k = " + kind + ") : Next", "TrueTrueTrueTrueTrue"},
        {"For k = 0 To 2 : Note a.Formatter.IsKindOf(k) = (k = " + kind + ") : Next", "TrueTrueTrue"},
        {"Note a.Formatter.DataType & a.Formatter.Block.IsKindOf(" + kind + ")", "3True"},
        {"Note a.Type & a.IsKindOf(UCase(eDirectAccess)) & a.IsKindOf(eNormal)",
         "directaccess aomeasurementquantityTrueFalse"},
    });
}

TEST_P(EveryBlock, IndicesFollowThePlacesAndNamesStayUnique) {
    // Values belong to the place, not to the channel: once b stands first and a second, their
    // second values are 3 and 4, the reverse of the start. Names compare without case, so "A"
    // becomes "A_1" and renaming b to "B" leaves it as it was. After RemoveAll a new channel
    // starts at the first column again.
    Expect({
        {R"(channels.Add "A", eI32 : channels.Add "", eI32 : Note List(block.Channels))",
         "0a 1b 2A_1 3NoName "},
        {"channels.Swap 1, 4 : Note List(channels) & channels.Item(\"A\").Index", "0NoName 1b 2A_1 3a 3"},
        {"channels.Remove 1 : channels.Remove \"a_1\" : Note List(channels)", "0b 1a "},
        {"Note b.Values(2) & a.Values(2)", "34"},
        {R"(b.Name = "B" : Note b.Name)", "b"},
        {R"(b.Name = "a" : Note channels.Item("a_1").Properties.Item("name").Value)", "a_1"},
        {R"(channels.Item "b")", NoSuchItem("b")},
        {"For Each c In channels : channels.Remove c.Name : Note c.Name : Next : Note channels.Count",
         "a_1a0"},
        {R"(channels.Add "x", eI32 : channels.RemoveAll : Note channels.Add("y", eI32).Values(1))", "1"},
    });
}

TEST_P(EveryBlock, ChannelInAGroupKeepsItsNameAndItsPlace) {
    // The name must be free in both collections: "b" is taken in the group and "b_1" in the block,
    // so b gets a third one, under which both find it. While b is in the group, it can be neither
    // renamed nor removed from the block, and the failed calls leave both channels there. Taking
    // it out of the group lifts this.
    Expect({
        // The group's first choice of a name is taken in the block.
        {R"(group.Add "b", eI32 : a.Name = "b_1" : n = group.AddDirectAccessChannel(b).Name)", ""},
        {"Note CStr(n = b.Name) & (n <> a.Name) & group.Item(n).Index & channels.Item(n).Index",
         "TrueTrue11"},
        {R"(b.Name = "c")",
         "210: The DirectAccessChannel has already been added to a ChannelGroup. You cannot change its "
         "name."},
        {R"(b.Properties.Item("name").Value = "c")", "220: The property name is a read-only property."},
        {"channels.Remove 2", "220: The property 2 is a read-only property."},
        {"channels.RemoveAll",
         "228: One or more of the DirectAccessChannels have been added to a ChannelGroup. Do not call "
         "RemoveAll on the collection."},
        {"Note channels.Count & channels.Item(n).Values(1)", "22"},
        {R"(group.Remove n : b.Name = "c" : channels.Remove "c" : Note channels.Count)", "1"},
    });
}

TEST_P(EveryBlock, RemovedChannelOutlivesTheBlockWithoutItsValues) {
    // The setup's other variables are cleared so that b and f alone remain. What b knows by itself
    // still works: its name, which may now repeat "a", its index 1 and its type 3, with the
    // group's count of 0 behind them. What needs the file or the block raises an error. The
    // formatter outlives even b.
    Expect({
        {"Note b.Values(1) : Set f = b.Formatter : channels.Remove 2 : Note a.Values(1)", "21"},
        {"Set a = Nothing : Set channels = Nothing : Set block = Nothing", ""},
        {"Note b.Size", LeftBlock("Size")},
        {"Note b.Values(1)", LeftBlock("Values")},
        {"Note f.Block", kInvalidChannel},
        {"group.AddDirectAccessChannel b", kInvalidChannel},
        {R"(b.Name = "a" : Note b.Name & b.Index & b.DataType & group.Count)", "a130"},
        {"Set b = Nothing : Note f.DataType", "3"},
    });
}

TEST_P(EveryBlock, AnyOneMemberKeepsAllAliveAndTheHostsLastReleaseFreesTheFile) {
    // After the first line of clearing only the formatter f is left, and through it the block and
    // channel b must still be reachable. Forgotten is a global that still holds a channel when the
    // script ends, so the file stays open until the host lets go.
    ScriptRun run(TwoChannels() + R"(
        Set f = a.Formatter
        Set a = Nothing : Set b = Nothing : Set channels = Nothing : Set block = Nothing
        group.AddDirectAccessChannel f.Block.Channels.Item("b")
        Set Forgotten = )" +
                      Block() + R"(.Channels.Add("c", eI32))",
                  {.data = GetParam().data, .globals = "Dim Forgotten"});
    EXPECT_EQ(run.ValuesOf(L"b"), (Values{2, 4}));
    // The overload with an error code returns false on failure instead of throwing, so both
    // attempts can be plain expectations.
    std::error_code error;
    // Windows refuses to delete the file while the run still has it open.
    EXPECT_FALSE(std::filesystem::remove(run.DataPath(), error));
    // Must come between the two attempts, as it is what releases the file.
    run.Close();
    EXPECT_TRUE(std::filesystem::remove(run.DataPath(), error));
}

TEST_P(EveryBlock, BadArgumentsRaiseAndChangeNothing) {
    // -1 is the default BlockLength, so -2 is the first value refused below it. A number too large
    // for a Long, such as 2 ^ 64, appears in the message as -2147483648. An empty name is refused
    // here, although Add accepts one and makes it NoName. The last row proves that nothing
    // changed: position 0, length -1, both channels in place and b's second value still 4.
    Expect({
        {"block.Position = -1", BadValue("-1", "Position")},
        {"block.Position = 2 ^ 64", BadValue("-2147483648", "Position")},
        {"block.BlockLength = -2", BadValue("-2", "BlockLength")},
        {"block.BlockLength = 2 ^ 64", BadValue("-2147483648", "BlockLength")},
        {R"(channels.Add "c", 8)", BadArgument("8", "DataType", "Add")},
        {R"(channels.Add "c", eNoType)", BadArgument("eNoType", "DataType", "Add")},
        {"channels.Item 0", NoSuchItem("0")},
        {"channels.Remove 3", NoSuchItem("3")},
        {"channels.Item Null", "214: The argument passed to Item must be either a string or an integer."},
        {"channels.Swap 1, 3",
         "216: Either the index 1 or 3 does not correspond to an element of the collection."},
        {R"(a.Name = "")", "209: The text  is not a valid value for the property Name."},
        {"Note a.Values(0)", BadIndex("0")},
        {"Note a.Values(3)", BadIndex("3")},
        {"group.AddDirectAccessChannel block",
         MustBe("DirectAccessChannel", "AddDirectAccessChannel", "IDirectAccessChannel")},
        {"Note block.Position & block.BlockLength & List(channels) & b.Values(2)", "0-10a 1b 4"},
    });
}

TEST(Blocks, EachKindHasItsOwnLimits) {
    // Position cuts its argument instead of rounding it: 1.7 becomes 1, where the byte is "b", 98.
    // After that read, writing the same position again passes, but another one raises an error. A
    // new fixed-width channel has 10 characters and a sample width of 1, noted as "101".
    ExpectOutcomes(
        R"(
        Set bin = File.GetBinaryBlock : Set fixed = File.GetFixedWidthBlock : Set txt = File.GetStringBlock
        Set c = bin.Channels.Add("c", eByte) : Set f = c.Formatter)",
        {
            {R"(txt.Channels.Add "a", eU16)", BadArgument("6", "DataType", "Add")},
            {R"(bin.Channels.Add "a", eString)", BadArgument("eString", "DataType", "Add")},
            {"bin.BlockWidth = -2", BadValue("-2", "BlockWidth")},
            {"fixed.BlockWidth = -1", BadValue("-1", "BlockWidth")},
            {"fixed.BlockLength = 0", BadValue("0", "BlockLength")},
            {"fixed.Position = 1E19", BadValue("-2147483648", "Position")},
            {"bin.BlockWidth = 2 : fixed.BlockWidth = 5 : Note bin.BlockWidth & fixed.BlockWidth", "25"},
            {"bin.Position = 1.7 : Note c.Values(1) : bin.Position = 1", "98"},
            {"bin.Position = 0",
             "231: You can only set the Position property of the Block object before after you start reading "
             "values out of the channels of the Block."},
            {"f.ByteOrder = 3", kBadByteOrder},
            {"Note f.ByteOrder : f.ByteOrder = 0 : Note f.ByteOrder", "10"},
            {R"(Set w = fixed.Channels.Add("w", eI32).Formatter : Note w.CharacterCount : Note w.SampleWidth)",
             "101"},
            {"w.CharacterCount = 3 : w.SampleWidth = 4 : Note w.CharacterCount : Note w.SampleWidth", "34"},
        },
        {.data = "abc"});
}

TEST(Blocks, NewerFeaturesNeedTheirPluginVersion) {
    // A version holds for a whole run, so each one needs its own call. The data can be empty
    // because no row reads a value.
    ExpectOutcomes("Set b = File.GetStringBlock",
                   {
                       {R"(b.Channels.Add "a", eI8)", BadArgument("1", "DataType", "Add")},
                       {R"(b.Channels.Add "a", eByte)", BadArgument("eByte", "DataType", "Add")},
                   },
                   {.version = L"1.3", .data = ""});
    // Both reading and writing the property must be refused, one version below the one that brings
    // it.
    ExpectOutcomes("Set b = File.GetFixedWidthBlock",
                   {
                       {"Note b.BlockWidth", NotBefore("BlockWidth", "1.6")},
                       {"b.BlockWidth = 4", NotBefore("BlockWidth", "1.6")},
                   },
                   {.version = L"1.5", .data = ""});
}

TEST(Blocks, BitMaskIsATextInTheNotationsOfC) {
    // A leading 0x means hexadecimal and a leading 0 octal, so 0377 is 3 * 64 + 7 * 8 + 7 = 255.
    // Reading stops at the first character that does not fit: "12abc" is 12, and "abc" is 0, which
    // is refused. Negative numbers wrap to 32 bits, so -2 is 0xfffffffe. All bits set, written out
    // or reached by a number too large, counts as -1 and is refused.
    const std::pair<std::string, std::string> cases[] = {
        {"255", "0xff"},
        {" 0XaB", "0xab"},
        {"0377", "0xff"},
        {"12abc", "0xc"},
        {"-2", "0xfffffffe"},
        {"", BadValue("0", "BitMask")},
        {"abc", BadValue("0", "BitMask")},
        {"0xFFFFFFFF", BadValue("-1", "BitMask")},
        {"99999999999", BadValue("-1", "BitMask")},
    };
    // Comes first, to see the mask before any write: all bits set, a value that can be read but
    // not written.
    std::vector<Outcome> outcomes = {{"Note f.BitMask", "0xffffffff"}};
    // The script goes on after an error, so without the test of Err.Number a refused text would
    // also note the mask left by the case before it. The text is put between script quotes and so
    // must not contain one.
    for (const auto& [text, expected] : cases)
        outcomes.push_back(
            {"f.BitMask = \"" + text + "\" : If Err.Number = 0 Then Note f.BitMask", expected});
    ExpectOutcomes(R"(Set f = File.GetBinaryBlock.Channels.Add("c", eI32).Formatter)", outcomes,
                   {.data = ""});
}

}  // namespace
}  // namespace liro::test
