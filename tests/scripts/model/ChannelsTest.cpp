/*
 * Runs small scripts that build channels below Root and checks how values are converted, stored
 * and handed on. A script reports what it sees through Note; the test compares run.Notes() with
 * that, and run.ValuesOf() with what reaches the host. Explicit channels take a value per row and
 * may have gaps, while implicit ones are described by a start value and an increment from which
 * the script's rows are computed.
 */
#include <gtest/gtest.h>

#include "support/ScriptRun.h"

namespace liro::test {
namespace {

TEST(ExplicitChannels, ConvertValuesToTheirType) {
    ScriptRun run(R"(
        Set c = Root.ChannelGroups.Add("g").Channels
        For Each t In Array(eI16, eI32, eI64, eR32, eR64, eString)
            Set channel = c.Add("c" & t, t)
            variable = -5.75
            channel.Values(1) = variable
            channel.Values(2) = CLng(32767)
            channel.Values(3) = CByte(200)
            channel.Factor = 2
            Note TypeName(channel.Values(1)) & " " & channel.Values(1)
        Next
        Set channel = c.Add("time", eTime)
        channel.Values(1) = CDate(2.5)
        variable = CDate(3)
        channel.Values(2) = variable
        channel.Values(3) = CreateTime(2024, 2, 29, 1, 2, 3, 4, 5, 6)
        Note channel.Values(3).Nanosecond)");
    // The script reads eI64 values back as Double, not as an integer type. The Factor of 2 is set
    // before the reading, yet it scales neither these notes nor the stored values checked below.
    EXPECT_EQ(run.Notes(), (Notes{"Integer -6", "Long -6", "Double -5", "Single -5.75", "Double -5.75",
                                  "String -5.75", "6"}));
    // Each channel is named after the number of its type constant, so c2, c3, c4, c9, c10 and c23
    // follow the order of the script's Array from eI16 to eString.
    EXPECT_EQ(run.ValuesOf(L"c2"), (Values{-6, 32767, 200}));
    EXPECT_EQ(run.ValuesOf(L"c3"), (Values{-6, 32767, 200}));
    EXPECT_EQ(run.ValuesOf(L"c4"), (Values{-5, 32767, 200}));
    EXPECT_EQ(run.ValuesOf(L"c9"), (Values{-5.75, 32767, 200}));
    EXPECT_EQ(run.ValuesOf(L"c10"), (Values{-5.75, 32767, 200}));
    EXPECT_EQ(run.ValuesOf(L"c23"), (Values{L"-5.75", L"32767", L"200"}));
    // Script dates count days from 1899-12-30, so 2.5 is noon on 1 January 1900. CreateTime takes
    // milli-, micro- and nanoseconds separately: 4, 5, 6 become .004005006, and Nanosecond returns
    // just the last 6.
    EXPECT_EQ(run.ValuesOf(L"time"),
              (Values{Time{"1900-01-01T12:00:00.000000000"}, Time{"1900-01-02T00:00:00.000000000"},
                      Time{"2024-02-29T01:02:03.004005006"}}));
}

TEST(Channels, AnI64CutsADoubleWhereShorterIntegersRoundIt) {
    ScriptRun run(R"(
        Set c = Root.ChannelGroups.Add("g").Channels
        For Each t In Array(eI16, eI32, eI64)
            Set channel = c.Add("c" & t, t)
            i = 1
            For Each v In Array(2.5, 3.5, -2.5, 2.7, -2.7)
                channel.Values(i) = v : i = i + 1
            Next
            c.AddImplicitChannel "implicit" & t, 2.5, -2.7, 2, t
        Next)");
    // Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and -2.5 gives -2.
    const Values rounded = {2, 4, -2, 3, -3};
    EXPECT_EQ(run.ValuesOf(L"c2"), rounded);
    EXPECT_EQ(run.ValuesOf(L"c3"), rounded);
    // Cutting drops the fraction towards zero, so 2.7 gives 2 and -2.7 gives -2. The start value
    // and increment of an implicit channel follow the same split between the types.
    EXPECT_EQ(run.ValuesOf(L"c4"), (Values{2, 3, -2, 2, -2}));
    EXPECT_EQ(run.ValuesOf(L"implicit2"), (Values{2, -3}));
    EXPECT_EQ(run.ValuesOf(L"implicit3"), (Values{2, -3}));
    EXPECT_EQ(run.ValuesOf(L"implicit4"), (Values{2, -2}));
}

TEST(ExplicitChannels, GapsAndEmptyValuesAreMissing) {
    ScriptRun run(R"(
        Set c = Root.ChannelGroups.Add("g").Channels
        Set gaps = c.Add("gaps", eString)
        gaps.Values(1) = "a"
        gaps.Values(4) = "d"
        gaps.Values(5) = Empty
        gaps.Values(3) = "c"
        Note gaps.Values(2)
        Set erased = c.Add("erased", eI32)
        erased.Values(1) = 1 : erased.Values(2) = 2 : erased.Values(3) = 3
        erased.Values(2) = Null
        erased.ReservedSize = 2
        erased.Values(4) = 4)");
    EXPECT_EQ(run.Notes(), (Notes{"Null"}));
    // Row 2 was skipped and reads as Null in the script. Assigning Empty to row 5 still extends
    // the channel to five rows, the last without a value.
    EXPECT_EQ(run.ValuesOf(L"gaps", 2), (Values{L"a", kNone, L"c", L"d", kNone}));
    // Row 2 was erased by Null. Lowering ReservedSize to 2 dropped row 3, and writing row 4
    // afterwards does not bring its old value back.
    EXPECT_EQ(run.ValuesOf(L"erased"), (Values{1, kNone, kNone, 4}));
}

TEST(ExplicitChannels, AValueThatDoesNotFitLeavesNoValue) {
    const struct {
        const char *type, *good, *bad;
        Value expected;
    } cases[] = {
        {"eI16", "-32768", "70000", -32768},
        {"eI32", "2147483647", "2147483648", 2147483647},
        {"eI64", "-(2 ^ 63)", "2 ^ 63", -0x1p63},
        {"eR32", "2 ^ 127", "1e39", 0x1p127},
        {"eTime", "CDate(2)", "Root", Time{"1900-01-01T00:00:00.000000000"}},
    };
    for (const auto& each : cases) {
        // Row 2 first gets a good value and is then overwritten by the bad one, which must erase
        // it rather than leave the old value standing. Row 3 gets only the bad value and still
        // counts as a row.
        ScriptRun run(std::string("Set c = Root.ChannelGroups.Add(\"g\").Channels.Add(\"c\", ") + each.type +
                      ")\nc.Values(1) = " + each.good + "\nc.Values(2) = " + each.good +
                      "\nc.Values(3) = " + each.bad + "\nc.Values(2) = " + each.bad);
        EXPECT_EQ(run.ValuesOf(L"c"), (Values{each.expected, kNone, kNone})) << each.type;
    }
}

TEST(ExplicitChannels, ReservedSizeDoublesAndNeverShrinks) {
    ScriptRun run(R"(
        Set c = Root.ChannelGroups.Add("g").Channels.Add("c", eI32)
        For i = 1 To 1024 : c.Values(i) = i : Next
        Note c.ReservedSize
        c.Values(1025) = 0 : Note c.ReservedSize
        c.Values(2049) = 0 : Note c.ReservedSize
        c.Values(9000) = 0 : Note c.ReservedSize
        c.ReservedSize = 10000 : Note c.Size & " " & c.ReservedSize
        c.ReservedSize = 3 : Note c.Size & " " & c.ReservedSize)");
    // Growth takes twice the current Size or the row needed, whichever is larger. Row 2049 is
    // written at Size 1025, giving 2050 and not 4096; row 9000 exceeds 2 * 2049 and gets exactly
    // 9000. Setting ReservedSize to 3 cuts Size but keeps the 10000 reserved.
    EXPECT_EQ(run.Notes(), (Notes{"1024", "2048", "2050", "9000", "9000 10000", "3 10000"}));
    EXPECT_EQ(run.ValuesOf(L"c"), (Values{1, 2, 3}));
}

TEST(ImplicitChannels, ComputeValuesForTheScriptAndGiveTheHostTheirTwoNumbers) {
    ScriptRun run(R"(
        Set c = Root.ChannelGroups.Add("g").Channels
        Set real = c.AddImplicitChannel("real", 1.5, -0.5, 4, eR64)
        Set short = c.AddImplicitChannel("short", 32765, 2, 3, eI16)
        Set wide = c.AddImplicitChannel("wide", -7.9, 2 ^ 40, 2, eI64)
        Set float = c.AddImplicitChannel("float", 0, 0.1, 11, eR32)
        For Each value In Array(real.Values(4), short.Values(2), short.Values(3), wide.Values(2))
            Note TypeName(value) & " " & value
        Next
        Note TypeName(float.Values(11)) & " " & (float.Values(11) = 1)
        real.StartValue = 10
        real.Increment = 2
        real.Size = 100
        Note real.Values(100))");
    // Row n is start + (n - 1) * increment. The eI16 channel reaches 32769 in row 3, which no
    // Integer holds, so it is read as Double. The eI64 start of -7.9 is cut to -7 before 2 ^ 40 is
    // added. Adding 0.1 ten times in single precision would miss 1, so the last Single must not be
    // summed up step by step.
    EXPECT_EQ(run.Notes(), (Notes{"Double 0", "Integer 32767", "Double 32769", "Double 1099511627769",
                                  "Single True", "208"}));
    // The host gets start and increment as changed by the script, not a hundred computed values;
    // the row count travels separately.
    EXPECT_EQ(run.ValuesOf(L"real"), (Values{10, 2}));
    EXPECT_EQ(run.Channel(L"real").rows, 100U);
}

TEST(ImplicitChannels, RefuseWhatTheirTypeCannotHold) {
    ScriptRun run(R"(
        Set c = Root.ChannelGroups.Add("g").Channels
        Set short = c.AddImplicitChannel("short", 5, 2, 3, eI16)
        On Error Resume Next
        For Each bad In Array(40000, "1", Empty)
            short.StartValue = bad : errors = errors & " " & Err.Number : Err.Clear
            short.Increment = bad : errors = errors & " " & Err.Number : Err.Clear
            c.AddImplicitChannel "x", bad, 1, 3, eI16 : errors = errors & " " & Err.Number : Err.Clear
        Next
        Note errors
        c.AddImplicitChannel "x", 0, 1e19, 3, eI64 : Note Err.Number : Err.Clear
        c.AddImplicitChannel "x", 0, 1, 3, eByte : Note Err.Number : Err.Clear
        Note c.Count)");
    // Each bad value is tried as StartValue, as Increment and in AddImplicitChannel, hence the
    // repeating 221 221 223. The text "1" is refused although it looks numeric. The final count of
    // 1 shows that a refused AddImplicitChannel leaves no channel behind.
    EXPECT_EQ(run.Notes(), (Notes{" 221 221 223 221 221 223 221 221 223", "223", "223", "1"}));
    EXPECT_EQ(run.ValuesOf(L"short"), (Values{5, 2}));
}

}  // namespace
}  // namespace liro::test
