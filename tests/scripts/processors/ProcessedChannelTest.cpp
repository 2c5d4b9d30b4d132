/*
 * Checks channels that a script computes from other channels by concatenation, sum or product. A
 * script, helped by the functions in kHelpers, builds the inputs and the processed channels; the
 * results are then compared as the script reads them, through Note, and as the host pulls them,
 * through ValuesOf in windows of several sizes. The tests cover numbers, texts, times and wrapping
 * integers, long columns, failing reads, changes to the list of inputs, and what differs between
 * script versions.
 */
#include <optional>

#include <gmock/gmock.h>

#include "host/Walk.h"
#include "support/ReadFailure.h"
#include "support/ScriptRun.h"

namespace liro::test {
namespace {

// Channels makes the group on its first call and returns the same one afterwards. Stored appends
// at Size + 1, as indices start at 1, and a Null still takes up a position. All its channels ask
// for the name "input", so later ones get a suffix such as input_1. Processed adds the inputs in
// the order given, which decides the order of a concatenation. AllThree uses fixed names by which
// the tests find the results.
const std::string kHelpers = R"(
Function Channels()
    If Root.ChannelGroups.Count = 0 Then Root.ChannelGroups.Add "g"
    Set Channels = Root.ChannelGroups.Item(1).Channels
End Function

Function Stored(dataType, values)
    Dim channel, value
    Set channel = Channels().Add("input", dataType)
    For Each value In values
        channel.Values(channel.Size + 1) = value
    Next
    Set Stored = channel
End Function

Function Processed(name, dataType, processor, inputs)
    Dim channel, input
    Set channel = Channels().AddProcessedChannel(name, dataType, processor)
    For Each input In inputs
        channel.Channels.Add input
    Next
    Set Processed = channel
End Function

Sub AllThree(dataType, inputs)
    Processed "joined", dataType, eConcatProcessor, inputs
    Processed "sum", dataType, eAddProcessor, inputs
    Processed "product", dataType, eMultiplyProcessor, inputs
End Sub
)";

// Without data the script has no data file content to read, which is enough for tests that use
// stored channels only.
ScriptRun RunScript(std::string_view body, const wchar_t* version = L"1.7",
                    std::optional<std::string> data = {}) {
    return ScriptRun(body, {.version = version, .data = std::move(data), .globals = kHelpers});
}

// The result must not depend on how the host cuts its requests. For the five joined values 3, 5,
// 7, 10 and none, a window of 2 takes the 7 and the 10 together although they come from different
// inputs, while a window of 1 puts a border between any two values.
void ExpectInAnyWindow(ScriptRun& run, const wchar_t* name, const Values& expected) {
    for (const std::uint32_t window : {1u, 2u, standin::kWindow})
        EXPECT_EQ(run.ValuesOf(name, window), expected)
            << standin::ToUtf8(name) << " in windows of " << window;
}

// With factor 2 and offset 1 the values 1, 2, 3 count as 3, 5, 7 from 1.7 on and stay as they are
// in 1.6. So the first product is 3 * 10 = 30 or 1 * 10 = 10. The empty input in the middle
// changes nothing. Where the last input has Null, the sum passes over it and the product has no
// value; past its end, both go on with what is left.
TEST(ProcessedChannel, ScalingOfInputsCountsFromVersion17) {
    const struct {
        const wchar_t* version;
        Values joined, sum, product;
        Notes seenByScript;
    } cases[] = {
        {L"1.6", {1, 2, 3, 10, kNone}, {11, 2, 3}, {10, kNone, 3}, {"Null", "11", "Null"}},
        {L"1.7", {3, 5, 7, 10, kNone}, {13, 5, 7}, {30, kNone, 7}, {"Null", "13", "Null"}},
    };
    for (const auto& [version, joined, sum, product, seenByScript] : cases) {
        ScriptRun run = RunScript(R"(
            Set a = Stored(eR64, Array(1, 2, 3))
            a.Factor = 2
            a.Offset = 1
            AllThree eR64, Array(a, Stored(eR64, Array()), Stored(eR64, Array(10, Null)))
            Note Channels().Item("joined").Values(5)
            Note Channels().Item("sum").Values(1)
            Note Channels().Item("product").Values(2))",
                                  version);
        ExpectInAnyWindow(run, L"joined", joined);
        ExpectInAnyWindow(run, L"sum", sum);
        ExpectInAnyWindow(run, L"product", product);
        EXPECT_EQ(run.Notes(), seenByScript);
    }
}

TEST(ProcessedChannel, TextsJoinInOrder) {
    ScriptRun run = RunScript(R"(
        AllThree eString, Array(Stored(eString, Array("ab", Null)), Stored(eString, Array("c", "d", "e")))
        Note Channels().Item("sum").Values(1)
        Note Channels().Item("joined").Channels.Count
        Channels().Item("sum").Factor = 2)");
    // The factor set on the result goes to the host as parameters, offset first, and leaves the
    // texts themselves alone.
    EXPECT_EQ(run.Channel(L"sum").generationParameters, (Values{0, 2}));
    ExpectInAnyWindow(run, L"joined", {L"ab", kNone, L"c", L"d", L"e"});
    // For texts a sum and a product both join what the inputs hold at a position. They differ only
    // at the Null: the sum gives "d" alone, the product nothing.
    ExpectInAnyWindow(run, L"sum", {L"abc", L"d", L"e"});
    ExpectInAnyWindow(run, L"product", {L"abc", kNone, L"e"});
    EXPECT_EQ(run.Notes(), (Notes{"abc", "2"}));
}

// Their values could not be read into texts or times, so the channel would leave them out and seem whole. The
// refusal names the input's type as the script writes it, whichever type that is.
TEST(ProcessedChannel, TextsAndTimesTakeNoNumbers) {
    // Returns the block's own channel after listing it in the group as a direct access channel, so
    // that types which only come from a file can be offered as inputs too.
    const std::string direct = R"(
        Function Direct(block, dataType)
            Dim channel
            Set channel = block.Channels.Add("d" & dataType, dataType)
            Channels().AddDirectAccessChannel channel
            Set Direct = channel
        End Function)";
    // The order of the inputs must match the list of type names below, in which eR64 comes twice:
    // once stored, once from the text block.
    ScriptRun run(R"(
        Set text = File.GetStringBlock()
        Set binary = File.GetBinaryBlock()
        inputs = Array(Stored(eR64, Array(1)), Stored(eI32, Array(1)), Stored(eI16, Array(1)), _
                       Stored(eR32, Array(1)), Stored(eI64, Array(1)), Direct(text, eR64), _
                       Direct(binary, eI8), Direct(binary, eByte), Direct(binary, eU16), Direct(binary, eU32), _
                       Stored(eString, Array("a")), Stored(eTime, Array(CreateTime(2001, 1, 1))))
        On Error Resume Next
        For Each resultType In Array(eString, eTime)
            For Each processor In Array(eConcatProcessor, eAddProcessor, eMultiplyProcessor)
                Set p = Processed("p", resultType, processor, Array())
                For Each input In inputs
                    p.Channels.Add input
                    NoteError
                Next
                Note p.Channels.Count
            Next
        Next)",
                  {.data = "5\n", .globals = kHelpers + direct});
    const auto refused = [](const std::string& type) {
        return "213: The value " + type +
               " is not a valid value for the argument Channel.DataType of the method Add.";
    };
    // Each pairing of a result type with a processor gives 13 notes: one for each of the 12
    // inputs, then the count of those accepted. That count is 1, as only the input of the result's
    // own type gets in.
    Notes expected;
    for (const std::string own : {"eString", "eTime"}) {
        for (int processor = 0; processor < 3; ++processor) {
            for (const std::string input : {"eR64", "eI32", "eI16", "eR32", "eI64", "eR64", "eI8", "eByte",
                                            "eU16", "eU32", "eString", "eTime"})
                expected.push_back(input == own ? "ok" : refused(input));
            expected.push_back("1");
        }
    }
    EXPECT_EQ(run.Notes(), expected);
}

// A time made with year, month and day 0 serves as a span, here one hour and half a second. Added
// to 23:00:00.75 on 28 February 2024 it crosses midnight into the leap day.
TEST(ProcessedChannel, ASpanMovesADateAndSpansMultiply) {
    for (const wchar_t* version : {L"1.6", L"1.7"}) {
        ScriptRun run = RunScript(R"(
            Set dates = Stored(eTime, Array(CreateTime(2024, 2, 28, 23, 0, 0, 750), CreateTime(2001, 1, 1)))
            Set spans = Stored(eTime, Array(CreateTime(0, 0, 0, 1, 0, 0, 500)))
            Note Processed("sum", eTime, eAddProcessor, Array(dates, spans)).Values(1).Day
            Processed "alone", eTime, eMultiplyProcessor, Array(dates)
            Processed "squared", eTime, eMultiplyProcessor, Array(spans, spans)
            Note Processed("huge", eTime, eMultiplyProcessor, Array(dates, dates, dates)).Size)",
                                  version);
        EXPECT_EQ(run.ValuesOf(L"sum"),
                  (Values{Time{"2024-02-29T00:00:01.250000000"}, Time{"2001-01-01T00:00:00.000000000"}}));
        // A product of one input is that input. The name "input" means the dates, as they were
        // stored first.
        EXPECT_EQ(run.ValuesOf(L"alone"), run.ValuesOf(L"input"));
        EXPECT_EQ(run.Notes(), (Notes{"29", "2"}));

        // The id holds the positions of group and channel, counted from 0: two inputs, sum and
        // alone come first, so squared is "0 4" and huge "0 5". Another channel added before them
        // in the script would shift both.
        const auto firstSeconds = [&](const wchar_t* id) {
            const auto sequence =
                run.Source().Resolve(L"<time_sequence>" + std::wstring(id) + L"</time_sequence>");
            return run.Source().Request(sequence, L"values").GetTime().ToDouble();
        };
        // Whole seconds and fractions are multiplied separately: 3600 * 3600 and 0.5 * 0.5 make
        // 12960000.25, where squaring 3600.5 would give 12963600.25.
        EXPECT_EQ(firstSeconds(L"0 4"), 3600.0 * 3600 + 0.25);
        // Three dates multiplied go far beyond 63 bits of seconds; the result stays near the upper
        // limit and does not wrap round to some other time.
        EXPECT_NEAR(firstSeconds(L"0 5"), 0x1p63, 1e15);
    }
}

// Results are cut to the width of their type. For eI8, 100 + 100 = 200 becomes 200 - 256 = -56,
// and 100 * 100 = 10000 leaves 16 after 39 * 256. For the unsigned eByte, 300 becomes 44.
TEST(ProcessedChannel, IntegersOfABlockWrap) {
    const struct {
        const char* type;
        const char* record;
        std::int64_t sum, product;
    } cases[] = {
        {"eI8", "100,100", -56, 16},
        {"eByte", "200,100", 44, 32},
        {"eI16", "300,32767", -32469, -300},
        {"eI32", "65536,2147483647", -2147418113, -65536},
        {"eI64", "4294967296,9223372036854775807", INT64_MIN + 4294967295, -4294967296},
    };
    for (const auto& [type, record, sum, product] : cases) {
        // Version 1.6 is needed here, since 1.7 refuses an integer type such as eI32 for the
        // result.
        ScriptRun run = RunScript("t = " + std::string(type) + R"(
            Set columns = File.GetStringBlock().Channels
            AllThree t, Array(columns.Add("a", t), columns.Add("b", t)))",
                                  L"1.6", record);
        EXPECT_EQ(run.ValuesOf(L"sum"), Values{sum}) << type;
        EXPECT_EQ(run.ValuesOf(L"product"), Values{product}) << type;
    }
}

// The third column is removed from its block after it became an input. It then adds no values: its
// 9 is missing from the sums, and joined has two columns' worth of rows, not three.
TEST(ProcessedChannel, LongColumnsWithGapsAndOneThatLeftItsBlock) {
    constexpr int kRows = 70'000;
    std::string text;
    Values sum, product;
    for (int row = 0; row < kRows; ++row) {
        // Rows 3, 10, 17 and so on have an empty second field, which is read as a missing value.
        // Row 3 gives the sum 1.5 and no product; row 4 gives 4 * 0.5 + 2 = 4 and 4 * 0.5 * 2 = 4.
        const bool gap = row % 7 == 3;
        text += std::to_string(row) + (gap ? ",,9\n" : ",2,9\n");
        sum.emplace_back(row * 0.5 + (gap ? 0 : 2));
        product.push_back(gap ? kNone : Value(row));
    }
    ScriptRun run = RunScript(R"(
        Set columns = File.GetStringBlock().Channels
        AllThree eR64, Array(columns.Add("a", eI32), columns.Add("b", eR32), columns.Add("c", eR64))
        columns.Item("a").Factor = 0.5
        columns.Remove "c")",
                              L"1.7", text);
    // 70,000 rows in windows of 33,333 take three requests, the last of them for 3,334 values.
    for (const std::uint32_t window : {33'333u, standin::kWindow}) {
        EXPECT_TRUE(run.ValuesOf(L"sum", window) == sum);
        EXPECT_TRUE(run.ValuesOf(L"product", window) == product);
    }
    EXPECT_EQ(run.ValuesOf(L"joined").size(), 2u * kRows);
}

// A read of the file that fails is no end of the input: it fails the request, and gives no fewer values.
TEST(ProcessedChannel, AnInputThatCannotBeReadFailsTheRequest) {
    const TempFolder folder;
    const std::wstring path = folder.Write(L"data.bin", "abcd");
    // Set up before the script runs, as the script already reads the block. The file is written
    // first for the same reason: its path must be known here.
    std::optional<ReadFailure> failure(std::in_place, path, 1);
    ScriptRun run(R"(
        Set block = File.GetBinaryBlock()
        AllThree eR64, Array(block.Channels.Add("short", eI16), Stored(eR64, Array(1, 2, 3)))
        On Error Resume Next
        x = Channels().Item("sum").Values(2) : NoteError)",
                  {.dataPath = path, .globals = kHelpers});
    // Shows that the error noted by the script goes with a read that did fail.
    EXPECT_TRUE(failure->Happened());
    EXPECT_EQ(run.Notes(), Notes{"250: Unknown error."});
    // The stored input alone has three values, so a sum that took the failure for the end of the
    // block would still look complete. The failure is set up anew for each channel, since each
    // pull has to meet its own.
    for (const wchar_t* name : {L"joined", L"sum", L"product"}) {
        failure.emplace(path, 1);
        EXPECT_THAT([&] { run.ValuesOf(name); },
                    testing::Throws<PluginError>(testing::Field(&PluginError::code, 71u)));
        EXPECT_TRUE(failure->Happened()) << standin::ToUtf8(name);
    }
}

// A processed channel made from a takes its properties, a free form of its name and a itself as
// first input, but has type eR64 (10). After the two additions and the removal, a and the eR32
// channel remain: 2 + 1 = 3 values, so the default is a concatenation. Removing an input leaves a
// itself untouched, and a loop over the list ends once the list is emptied inside it.
TEST(ProcessedChannel, TheListOfInputsCanBeChanged) {
    ScriptRun run = RunScript(R"(
        Set a = Stored(eI32, Array(1, 2))
        a.Properties.Add "unit_string", "V"
        Set p = Channels().AddProcessedChannel(a)
        Note p.Name & " " & p.DataType & " " & p.Properties.Item("unit_string").Value & " " & p.ChannelGroup.Name
        Note p.Channels.Add(a) Is a
        p.Channels.Add Stored(eR32, Array(5))
        p.Channels.Remove 1
        Note p.Size & " " & p.Channels.Item(2).Values(1) & " " & a.Size
        For Each input In p.Channels
            p.Channels.RemoveAll
            Note input.Name
        Next
        Note p.Size)");
    EXPECT_EQ(run.Notes(), (Notes{"input_1 10 V g", "True", "3 5 2", "input", "0"}));
}

TEST(ProcessedChannel, ErrorsAndVersionGates) {
    const std::string notExplicit = "222: The argument Channel of the method Add must be a ExplicitChannel.";
    const std::string nested = "244: A ProcessedChannel cannot be added to another ProcessedChannel.";
    const auto badInput = [](const std::string& type) {
        return "213: The value " + type +
               " is not a valid value for the argument Channel.DataType of the method Add.";
    };
    // The last column counts the group's channels afterwards. The stored input and p make 2; it is
    // 3 where the statement itself makes a channel, even if that one is then refused as an input.
    // AddProcessedChannel p also leaves its new channel behind.
    const struct {
        const wchar_t* version;
        const char* statement;
        std::string error;
        const char* channelCount;
    } cases[] = {
        {L"1.7", "x = p.Values(0)", "211: The index 0 is outside the range for the property Values.", "2"},
        {L"1.7", "x = p.Values(2)", "211: The index 2 is outside the range for the property Values.", "2"},
        {L"1.7", "p.Channels.Item 2", "215: The index 2 does not correspond to an element of the collection.",
         "2"},
        {L"1.7", "p.Channels.Add Nothing", notExplicit, "2"},
        {L"1.7", "p.Channels.Add Channels().AddImplicitChannel(\"i\", 0, 1, 5, eR64)", notExplicit, "3"},
        {L"1.7", "p.Channels.Add p", nested, "2"},
        {L"1.7", "Channels().AddProcessedChannel p", nested, "3"},
        {L"1.7", "p.Channels.Add Stored(eString, Array())", badInput("eString"), "3"},
        {L"1.7", "p.Channels.Add Stored(eI32, Array())", "ok", "3"},
        {L"1.6", "p.Channels.Add Stored(eI32, Array())", badInput("eI32"), "3"},
        {L"1.7", "Channels().AddProcessedChannel \"q\", eI32",
         "213: The value VT_I4 is not a valid value for the argument DataType of the method "
         "AddProcessedChannel.",
         "2"},
        {L"1.6", "Channels().AddProcessedChannel \"q\", eI8", "ok", "3"},
        {L"1.5", "Channels().AddProcessedChannel \"q\", eI8", "245: AddProcessedChannel is not implemented.",
         "2"},
    };
    for (const auto& [version, statement, error, channelCount] : cases) {
        ScriptRun run = RunScript(
            "Set p = Processed(\"p\", eR64, eAddProcessor, Array(Stored(eR64, Array(1))))\n"
            "On Error Resume Next\n" +
                std::string(statement) + "\nNoteError\nNote Channels().Count",
            version);
        EXPECT_EQ(run.Notes(), (Notes{error, channelCount})) << statement;
    }
    // In 1.4 even the first line of the script above would fail, before errors are caught, so this
    // version needs a script of its own.
    ScriptRun old =
        RunScript("On Error Resume Next\nChannels().AddProcessedChannel \"q\", eR64\nNoteError", L"1.4");
    EXPECT_EQ(old.Notes(), Notes{"245: AddProcessedChannel is not implemented."});
}

}  // namespace
}  // namespace liro::test
