/*
 * Checks how the channels of a measurement look to a script and how their values reach the host. A
 * script either reads single values, which are fetched in blocks, or hands a channel over with
 * AddStoreChannel, after which the values are pulled only when the test asks for the tree. The
 * setup of OpenMeasurement provides s, t and m for the scripts. The remaining tests cover lists
 * that cannot be built, blocks that come back short, and the members that would change a store.
 */
#include "StoreFixture.h"

namespace liro::test {
namespace {

using StoreChannels = StoreFixture;

// Needs `m` from OpenMeasurement. The new channels go to a group of their own under Root.
const std::string kTakeAll = R"(
    Set own = Root.ChannelGroups.Add("own").Channels
    For Each c In m.Channels
        own.AddStoreChannel c
    Next
)";

// A value marked @0 is a missing one, so Speed reads as 1, none, 3. Time stores no rows: it has
// 1000 of them, starting at 2 and rising by 0.5.
const std::string kSpeedAndTime = kOneMeasurement + R"(
    instance mqx_channel Speed measurement M
      value sensor String S1
      column I16 1 2@0 3
    instance mqx_channel Time measurement M
      value clock I32 2
      linear R64 1000 2 0.5
)";

TEST_F(StoreChannels, HostPullsTakenChannelsAfterTheScript) {
    // The number columns hold a limit of their type or a value beyond the next smaller one, so a
    // conversion through too narrow a type would show. The last channel has a column without rows.
    const std::string store = kSpeedAndTime + R"(
        instance mqx_channel I8 measurement M
          column I8 -128 127
        instance mqx_channel I32 measurement M
          column I32 -2147483648 7
          representation 4
        instance mqx_channel I64 measurement M
          column I64 -5000000000 7
        instance mqx_channel Byte measurement M
          column Byte 255 7
        instance mqx_channel U16 measurement M
          column U16 65535 7
        instance mqx_channel U32 measurement M
          column U32 4294967295 7
        instance mqx_channel R32 measurement M
          column R32 0.25 7
        instance mqx_channel Text measurement M
          column String one x@0 "and three"
        instance mqx_channel Text24 measurement M
          column 24 a b
        instance mqx_channel When measurement M
          column Time 20240229010203004005006 2000@0
        instance mqx_channel None measurement M
          column R64)";
    // An implicit channel gives its start and step as values, so Time has two of them here
    // although its row count below is 1000.
    const std::pair<std::wstring, Values> expected[] = {
        {L"Speed", {1, kNone, 3}},
        {L"Time", {2, 0.5}},
        {L"I8", {-128, 127}},
        {L"I32", {INT32_MIN, 7}},
        {L"I64", {-5'000'000'000, 7}},
        {L"Byte", {255, 7}},
        {L"U16", {65535, 7}},
        {L"U32", {UINT32_MAX, 7}},
        {L"R32", {0.25, 7}},
        {L"Text", {L"one", kNone, L"and three"}},
        {L"Text24", {L"a", L"b"}},
        {L"When", {Time{"2024-02-29T01:02:03.004005006"}, kNone}},
        {L"None", {}},
    };
    // The older version keeps a column's type, and the newer reads every number as a double.
    for (const auto& [version, speedType] : {std::pair{L"1.6", L"DT_SHORT"}, {L"1.7", L"DT_DOUBLE"}}) {
        // Sets the call counts back, since the second version would otherwise start with the block
        // reads of the first.
        core.Reset();
        ScriptRun run(OpenMeasurement(store) + kTakeAll, {.version = version});
        // Running the script only registers the channels; no value has been read yet.
        EXPECT_EQ(core.Calls("Column::ReadBlock"), 0u);
        // A window of 2 is smaller than the three rows of Speed, so its values have to be joined
        // from more than one pull.
        const auto tree = run.Tree({.window = 2});
        for (const auto& [name, values] : expected)
            EXPECT_EQ(tree.Find(name).values, values) << standin::ToUtf8(name + L" " + version);
        EXPECT_EQ(tree.Find(L"Speed").datatype, speedType);
        EXPECT_EQ(tree.Find(L"Speed").PropertyValue(L"sensor"), L"S1");
        EXPECT_EQ(tree.Find(L"Time").representation, L"implicit_linear");
        EXPECT_EQ(tree.Find(L"Time").rows, 1000u);
        EXPECT_EQ(tree.Find(L"Time").PropertyValue(L"clock"), 2);
    }
}

TEST_F(StoreChannels, FeedProcessors) {
    ScriptRun run(OpenMeasurement(kSpeedAndTime) + R"(
        Set own = Root.ChannelGroups.Add("g").Channels
        Set square = own.AddProcessedChannel("square", eR64, eMultiplyProcessor)
        square.Channels.Add m.Channels.Item(1)
        square.Channels.Add m.Channels.Item(1))");
    // Speed is multiplied by itself: 1, none, 3 becomes 1, none, 9. A missing value stays missing.
    EXPECT_EQ(run.ValuesOf(L"square"), (Values{1, kNone, 9}));
}

TEST_F(StoreChannels, CollectionAndBothKindsOfChannel) {
    // SPEED differs from Speed in case only, two channels share the empty name, and NoChannel is
    // linked as a quantity without being a channel. The start of Void is marked as missing, which
    // a script sees as Null.
    const std::string store = kSpeedAndTime + R"(
        instance mqx_channel SPEED measurement M
          column I16 9
        instance other NoChannel
        instance mqx_channelgroup Second test T
          link measurement_quantities NoChannel
        instance mqx_channel "" measurement Second
          column I16 1
        instance mqx_channel "" measurement Second
          column I16 2
        instance mqx_channel Void measurement Second
          linear R64 5 1@0 2)";
    // Children lists whatever is linked, while Channels takes channels only and the first of those
    // whose names match without regard to case. For Second that makes 4 children (NoChannel, two
    // unnamed, Void) but 2 channels, and the unnamed one kept is the first, with the value 1:
    // "421". Likewise "323M" is size 3, data type 2, third value 3 and group M.
    ExpectOutcomes(
        OpenMeasurement(store) + R"(
            Set own = Root.ChannelGroups.Add("own").Channels
            Set other = t.Children.Item(2)
            Set c = m.Channels.Item("speed")
            Set i = m.Channels.Item(2))",
        {
            {R"(Note Names(m.Children) & ", " & Names(m.Channels))", "Speed Time SPEED, Speed Time"},
            {R"(Note m.Channels.Exists("TIME") & m.Channels.Exists("x"))", "TrueFalse"},
            {R"(Note m.Channels.Item("x"))", "Nothing"},
            {"Note m.Channels.Item(3)", NoSuchItem("3")},
            {R"(Note other.Children.Count & other.Channels.Count & other.Channels.Item("").Values(1))",
             "421"},
            {"Note c.Size & c.DataType & c.Values(3) & c.ChannelGroup.Name", "323M"},
            {"Note c.Values(4)", BadIndex("4")},
            {R"(Note i.Size & " " & i.DataType & " " & i.StartValue & " " & i.Increment)", "1000 10 2 0.5"},
            {"Note i.ChannelGroup.Name : Note i.Values(1)", "MEmpty"},
            {R"(Note i.IsKindOf("IMPLICIT_LINEAR mqx_channel") & i.IsKindOf("mqx_channel"))", "TrueFalse"},
            {R"(Note i.IsKindOf("implicit_linear") & c.IsKindOf("implicit_linear mqx_channel"))",
             "FalseFalse"},
            {R"(Note other.Channels.Item("Void").StartValue)", "Null"},
            // Through Children an implicit channel is a plain channel object, which cannot be taken over.
            {"Note m.Children.Item(2).ReservedSize : Note own.AddStoreChannel(m.Children.Item(2))",
             "1000Nothing"},
            {"own.AddStoreChannel m", MustBe("StoreChannel", "AddStoreChannel", "Channel")},
            {"Note own.Count", "0"},
        },
        kGlobals);
}

TEST_F(StoreChannels, QuantityAsARootHasNoGroup) {
    // The tree starts at the channels, so no group stands above them. ChannelGroup is then Nothing
    // even though the store links both to M, yet such a channel can still be taken over.
    const std::string config = Literal(L"tree.qbc", "instance browseroot mqx_channel");
    const auto open = [&](const std::string& store) {
        return "Set s = OpenStore(" + Literal(L"store.txt", store) + ", \"StandIn\", " + config + ")\n";
    };
    ScriptRun run(open(kSpeedAndTime) + R"(
        Note s.Children.Item(1).ChannelGroup
        Note s.Children.Item(2).ChannelGroup
        Root.ChannelGroups.Add("g").Channels.AddStoreChannel s.Children.Item(1))");
    EXPECT_EQ(run.Notes(), (Notes{"Nothing", "Nothing"}));
    EXPECT_EQ(run.ValuesOf(L"Speed"), (Values{1, kNone, 3}));

    // A channel without a measurement is not skipped: it costs the script the whole list,
    // including Speed and Time.
    const std::string withoutMeasurement = "instance mqx_channel Lost\ncolumn I32 1";
    EXPECT_EQ(ScriptRun(open(kSpeedAndTime + withoutMeasurement) + "Note s.Children").Notes(),
              Notes{"Nothing"});
}

TEST_F(StoreChannels, OneUnreadableColumnFailsTheWholeList) {
    // In turn: no column at all, two representations that are not supported, a linear column of
    // type I8, and a linear column with a start but no step.
    for (const char* column : {"", "column R64 1\nrepresentation 1", "column R64 1\nrepresentation 3",
                               "linear I8 5 1 2", "linear R64 5 1"}) {
        const std::string store = kSpeedAndTime + "instance mqx_channel Odd measurement M\n" + column;
        EXPECT_EQ(ScriptRun(OpenMeasurement(store) + "Note m.Channels : Note m.Children").Notes(),
                  (Notes{"Nothing", "Nothing"}))
            << column;
    }
}

TEST_F(StoreChannels, SingleValuesComeInAlignedBlocks) {
    // The ramp's value is its row less one. Row 250001 is out of range, and the error skips its
    // Note, so seven requests leave six notes.
    const std::string script =
        OpenMeasurement(kOneMeasurement + "instance mqx_channel Long measurement M\nramp I32 250000") + R"(
        Set c = m.Channels.Item(1)
        On Error Resume Next
        For Each i In Array(250000, 250001, 200001, 200000, 100001, 100000, 150000)
            Note c.Values(i)
        Next)";
    EXPECT_EQ(ScriptRun(script).Notes(), (Notes{"249999", "200000", "199999", "100000", "99999", "149999"}));
    // Blocks hold 100000 rows and start at 1, 100001 and 200001. Rows 250000 and 200001 share the
    // first read, 200000 and 100001 the second, 100000 needs the third, and 150000 goes back for
    // the fourth, since one block is kept at a time.
    EXPECT_EQ(core.Calls("Column::ReadBlock"), 4u);

    // A refill that fails leaves the block before it in use.
    core.SetFault({.code = kHostError, .call = "Column::ReadBlock", .after = 2});
    // The third read is the one for row 100000, which gives Empty. Row 150000 lies in the block of
    // the second read, which is still there.
    EXPECT_EQ(ScriptRun(script).Notes(), (Notes{"249999", "200000", "199999", "100000", "Empty", "149999"}));
}

TEST_F(StoreChannels, ShortBlockIsAnError) {
    // A read now gives at most two rows, fewer than the three that Speed has.
    core.LimitBlocks(2);
    ScriptRun run(OpenMeasurement(kSpeedAndTime) + kTakeAll + R"(
        Note m.Channels.Item(1).Values(1)
        Note m.Channels.Item(1).Values(3))");
    // Row 1 lies within the part that arrived; row 3 does not, and is Empty instead of a wrong
    // value.
    EXPECT_EQ(run.Notes(), (Notes{"1", "Empty"}));
    // Pulls of two rows fit the limit and succeed. The default window asks for more than a read
    // gives, which has to end in an error and not in a shorter column.
    EXPECT_EQ(run.ValuesOf(L"Speed", 2), (Values{1, kNone, 3}));
    EXPECT_THROW(run.ValuesOf(L"Speed"), PluginError);
}

TEST_F(StoreChannels, EveryWriteIsRefused) {
    const std::string setup = OpenMeasurement(kSpeedAndTime) + R"(
        Set list = m.Children : Set all = m.Channels : Set p = m.Properties
        Set c = all.Item(1) : Set i = all.Item(2))";
    // These statements share one message, reads such as MaxCount, IsIncomplete and ReservedSize
    // included, so the list is built in a loop.
    std::vector<Outcome> outcomes;
    for (const char* statement : {R"(t.Name = "x")",
                                  R"(m.Name = "x")",
                                  R"(c.Name = "x")",
                                  "Note t.TransportDataCollection",
                                  "list.Add t",
                                  "list.Remove 1",
                                  "list.RemoveAll",
                                  "list.MaxCount = 1",
                                  "Note list.MaxCount",
                                  "Note list.IsIncomplete",
                                  "Note list.TransportDataCollection",
                                  R"(all.Add "x", eR64)",
                                  R"(all.AddImplicitChannel "x", 1, 1, 1, eR64)",
                                  "all.Remove 1",
                                  R"(all.Remove "Speed")",
                                  "all.RemoveAll",
                                  R"(p.Add "x", 1)",
                                  "p.Remove 1",
                                  R"(p.Remove "name")",
                                  "p.RemoveAll",
                                  "c.Values(1) = 5",
                                  "c.ReservedSize = 9",
                                  "Note c.ReservedSize",
                                  "c.Factor = 2",
                                  "c.Offset = 2",
                                  "Note c.Factor"}) {
        outcomes.push_back({statement,
                            "254: Properties and methods that modify the contents of an object can only "
                            "be called for loaded data."});
    }
    // Assigning to an implicit channel raises no error but has no effect: 1000, 2 and 0.5 read
    // back as "100020.5". The last case shows that nothing has changed: 2 children, 2 channels, 1
    // property, first value 1, name M.
    outcomes.insert(outcomes.end(),
                    {
                        {R"(p.Item(1).Value = "x")", "220: The property name is a read-only property."},
                        {"p.AddProperties t.Properties", NotBefore("AddProperties", "1.5")},
                        {"all.AddStoreChannel c", "245: AddStoreChannel is not implemented."},
                        {"all.AddProcessedChannel c", "245: AddProcessedChannel is not implemented."},
                        {"i.Size = 1 : i.StartValue = 9 : i.Increment = 9", ""},
                        {"Note i.Size & i.StartValue & i.Increment", "100020.5"},
                        {"Note list.Count & all.Count & p.Count & c.Values(1) & m.Name", "2211M"},
                    });
    ExpectOutcomes(setup, outcomes);
}

}  // namespace
}  // namespace liro::test
