/*
 * Runs scripts against the tree of groups, channels and properties and compares what they note
 * with fixed texts. Four of the tests hand ExpectOutcomes a setup and a table of rows; these rows
 * share one script, so each sees what the rows before it changed, and moving or dropping one can
 * alter later results. The tests of the huge file and of For Each use ScriptRun directly and
 * compare its whole list of notes.
 */
#include "support/Outcomes.h"
#include "support/TempFolder.h"

namespace liro::test {
namespace {

TEST(ObjectModel, Constants) {
    // The & joins the values without a separator, so the second row reads 0 1 2 3 4 5 6 7 9 10 23
    // 30: the numbers skip 8, and eR64 is 10, eString 23 and eTime 30.
    ExpectOutcomes(
        "",
        {
            {"Note eLittleEndian & eBigEndian & eUTF16 & eANSI & eBinaryBlock & eStringBlock & "
             "eFixedWidthBlock",
             "1201012"},
            {"Note eNoType & eI8 & eI16 & eI32 & eI64 & eByte & eU16 & eU32 & eR32 & eR64 & eString & eTime",
             "012345679102330"},
            {"Note eNormal", "aomeasurementquantity"},
            {"Note eCallback", "callback aomeasurementquantity"},
            {"Note eDirectAccess", "directaccess aomeasurementquantity"},
            {"Note Korvile.EIMPLICIT", "implicit_linear aomeasurementquantity"},
            {"Note eStoreChannel", "aomeasurementquantity"},
        });
}

TEST(ObjectModel, EveryPathLeadsToTheSameTreeThroughNewObjects) {
    // Item("2") looks for a name and finds the first channel, while Item(2) counts from 1 and
    // finds the implicit one; 2.6 rounds to 3. Writing Values(3) makes the size 3 and leaves a
    // Null at 2. An implicit value is start + (index - 1) * increment: 0 + 3 * 0.5 = 1.5, later 10
    // + 5 * 2 = 20. The store channel is the fourth channel, so the last row notes VarType 10 and
    // then a count of 3.
    ExpectOutcomes(
        R"(
        Set g = Root.ChannelGroups.Add("g")
        g.Channels.Add "2", eI32
        g.Channels.AddImplicitChannel "", 0, 0.5, 4, eR64
        g.Channels.Add "last", eString
        Set c = g.Channels.Item("2")
        Set i = g.Channels.Item(2)
        i.Properties.Add "gain", 3)",
        {
            {"Note Root Is Root", "False"},
            {"Note c.ChannelGroup.Root.ChannelGroups.Item(1).Channels.Item(2.6).Name", "last"},
            {R"(Note g.Channels.Exists("LAST") & g.Channels.Exists(""))", "TrueFalse"},
            {R"(Note Root.IsKindOf("mqx_root") & c.IsKindOf(eNormal) & i.IsKindOf(eNormal))",
             "TrueTrueFalse"},
            {R"(c.Values(3) = 7 : Note g.Channels.Item(1).Values(3) & "/" & c.Size & "/" & c.DataType)",
             "7/3/3"},
            {"Note c.Values(2)", "Null"},
            {"c.ReservedSize = 1 : Note c.Size", "1"},
            {R"(c.Factor = 2 : c.Offset = "5" : Note c.Factor & "/" & c.Offset)", "2/5"},
            {R"(Note i.Name & "/" & i.Size & "/" & i.Values(4))", "NoName/4/1.5"},
            {"i.StartValue = 10 : i.Increment = 2 : i.Size = 6 : Note i.Values(6)", "20"},
            {R"(Set j = g.Channels.AddStoreChannel(i) : Note j.Values(6) & "/" & j.Properties.Item("gain").Value)",
             "20/3"},
            {R"(g.Properties.AddProperties i.Properties, True : Note g.Properties.Item("Truegain").Value)",
             "3"},
            {R"(Note i.Properties.Item("gain").Default & i.Properties.Item("name").Default & i.Properties.Item("name").Hidden)",
             "FalseTrueFalse"},
            {"Note VarType(g.Channels.Remove(1)) & g.Channels.Count", "103"},
        });
}

// The host sees no more of a name than that, so two names must not differ only behind it.
TEST(ObjectModel, ANameEndsAtItsFirstNul) {
    // With the tail cut off, "g" and "c" are already taken and get "_1", and a name that starts
    // with the NUL is empty and becomes NoName. Adding the property "p" again replaces its value
    // instead of making a "p_1".
    ExpectOutcomes(R"(
        tail = Chr(0) & "tail"
        Set g = Root.ChannelGroups.Add("g")
        g.Channels.Add "c", eR64
        g.Properties.Add "p", 1)",
                   {
                       {R"(Note Root.ChannelGroups.Add("g" & tail).Name)", "g_1"},
                       {R"(Note g.Channels.Add("c" & tail, eR64).Name)", "c_1"},
                       {"Note g.Channels.AddImplicitChannel(tail, 0, 1, 1, eR64).Name", "NoName"},
                       {R"(Note g.Channels.Exists("c" & tail) & g.Channels.Item("c" & tail).Name)", "Truec"},
                       {R"(g.Properties.Add "p" & tail, 2 : Note g.Properties.Item("p").Value)", "2"},
                       {R"(g.Channels.Remove "none" & tail)", NoSuchItem("none")},
                   });
}

TEST(ObjectModel, ASizeBeyondALongIsTheLargestLong) {
    // Declared before the run, so that it is destroyed after it.
    const TempFolder folder;
    ScriptRun run(R"(
        Set block = File.GetBinaryBlock()
        Note block.Channels.Add("c", eByte).Size)",
                  {.dataPath = folder.WriteSparse(L"huge.bin", 1ULL << 32, "x")});
    // One value per byte makes more than 2^31 - 1 values, and the size must stop there rather than
    // wrap to a negative or small number.
    EXPECT_EQ(run.Notes(), Notes{"2147483647"});
}

TEST(ObjectModel, ForEachSurvivesRemovalsAndOutlivesItsCollectionObject) {
    // Group "a" gets all four channels. At "a" the loop removes "b" and then "a" itself, and must
    // go on with "c": it may neither visit the removed "b" nor skip a channel because the places
    // moved up. In the last loop the first group still has its name after RemoveAll, and no second
    // pass follows.
    ScriptRun run(R"(
        For Each name In Array("a", "b", "c", "d")
            Set g = Root.ChannelGroups.Add(name)
            Root.ChannelGroups.Item(1).Channels.Add name, eR64
        Next
        For Each c In Root.ChannelGroups.Item(1).Channels
            Note c.Name
            If c.Name = "a" Then c.ChannelGroup.Channels.Remove "b"
            c.ChannelGroup.Channels.Remove c.Name
        Next
        For Each g In Root.ChannelGroups
            Root.ChannelGroups.RemoveAll
            Note g.Name
        Next
        Note Root.ChannelGroups.Count)");
    EXPECT_EQ(run.Notes(), (Notes{"a", "c", "d", "a", "0"}));
}

TEST(ObjectModel, ObjectsOutliveTheirParents) {
    // The setup keeps a channel, an implicit channel, a property and a Channels collection, and
    // then removes all that held them. Both channels lose their group but keep working:
    // i.Values(3) is 1 + 2 * 1 = 3, and c still stores it. The collection of the removed group "h"
    // still takes a new channel.
    ExpectOutcomes(R"(
        Set g = Root.ChannelGroups.Add("g")
        Set c = g.Channels.Add("c", eI32)
        Set i = g.Channels.AddImplicitChannel("i", 1, 1, 3, eI32)
        Set p = c.Properties.Add("p", "kept")
        Set channels = Root.ChannelGroups.Add("h").Channels
        g.Channels.RemoveAll
        c.Properties.RemoveAll
        Set g = Nothing
        Root.ChannelGroups.RemoveAll
        ' The tree now holds the root object, which holds the tree until the run ends.
        Set holder = Root.Properties.Add("holder", Korvile))",
                   {
                       {"Note c.ChannelGroup", "Nothing"},
                       {"Note i.ChannelGroup", "Nothing"},
                       {"c.Values(1) = i.Values(3) : Note c.Values(1)", "3"},
                       {"Note p.Value", "kept"},
                       {R"(Note channels.Add("late", eR64).Name)", "late"},
                   });
}

}  // namespace
}  // namespace liro::test
