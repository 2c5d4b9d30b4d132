/*
 * Checks the tree of elements as scripts see it: unique names, lookup, enumeration, removal,
 * built-in properties and the name of Root. Scripts change the collections and report through
 * Note, and some tests also read the resulting tree or the data file's path on the host side.
 * Names are compared without regard to case throughout, and elements stay usable for a script that
 * still holds them after their removal.
 */
#include <gtest/gtest.h>

#include "support/ScriptRun.h"

namespace liro::test {
namespace {

// Names(collection) gives the names of its items in one text.
const RunOptions kWithNames{.globals = R"(
    Function Names(items)
        Dim item
        For Each item In items
            Names = Names & " " & item.Name
        Next
        Names = Trim(Names)
    End Function)"};

TEST(Elements, NamesAreMadeUniqueByCountersThatNeverGoBack) {
    ScriptRun run(R"(
        Set groups = Root.ChannelGroups
        For Each wanted In Array("A", "A", "a", " ", "A_3", "A")
            groups.Add Replace(wanted, " ", "x")
        Next
        Note Names(groups)

        Set c = groups.Item("X").Channels
        c.Add "x", eI32 : c.Add "x", eI32
        c.Remove "X_1"
        c.Add "x", eI32
        Note Names(c)
        c.Add "x", eI32
        c.Remove "x_1"
        c.Add "x", eI32
        Note Names(c)
        c.RemoveAll
        c.Add "x", eI32 : c.Add "x", eI32
        Note Names(c)

        c.RemoveAll
        c.AddImplicitChannel "", 0, 1, 5, eR64
        c.AddImplicitChannel "", 0, 1, 5, eR64
        c.Remove 2
        c.AddImplicitChannel "", 0, 1, 5, eR64
        Note Names(c))",
                  kWithNames);
    // A clash ignores case but keeps the wanted spelling, hence a_2. The last "A" finds A_3 taken
    // and moves on to A_4. A removed x_1 is given out once more, but later numbers only rise: with
    // x_1 free again the next is x_3, and after RemoveAll the second x becomes x_4. An empty name
    // becomes NoName, and its counter likewise moves on to NoName_2 after a removal.
    EXPECT_EQ(run.Notes(), (Notes{"A A_1 a_2 x A_3 A_4", "x x_1", "x x_2 x_3", "x x_4", "NoName NoName_2"}));
}

TEST(Elements, AJoiningChannelTakesANameThatIsFreeInGroupAndBlock) {
    RunOptions options = kWithNames;
    // The script takes its first channel list from a binary block of the data file, so this run
    // needs data.
    options.data = "1234";
    ScriptRun run(R"(
        Set inBlock = File.GetBinaryBlock().Channels
        Set joining = inBlock.Add("a", eByte)
        inBlock.Add "a_1", eByte
        Set inGroup = Root.ChannelGroups.Add("g").Channels
        inGroup.Add "a", eI32
        inGroup.Add "a_1_1", eI32
        inGroup.AddDirectAccessChannel joining
        Note Names(inGroup)
        Note Names(inBlock)
        Note inGroup.Item("a_1_1_1").Name
        Note inGroup.Exists("a_1")

        ' A list whose group is gone has no say over the channel any more.
        Root.ChannelGroups.RemoveAll
        Root.ChannelGroups.Add("h").Channels.AddDirectAccessChannel joining
        inGroup.RemoveAll
        On Error Resume Next
        joining.Name = "b"
        Note Err.Number)",
                  options);
    // The name must be free in both lists at once: a is taken in the group, a_1 in the block,
    // a_1_1 in the group again, so a_1_1_1 is the first that fits. Lookup in the group must know
    // the final name and not the a_1 passed on the way. Emptying the orphaned list must not
    // release the channel, so renaming it still fails with 210.
    EXPECT_EQ(run.Notes(), (Notes{"a a_1_1 a_1_1_1", "a_1_1_1 a_1", "a_1_1_1", "False", "210"}));
}

TEST(Elements, ForEachSurvivesChangesToItsCollection) {
    ScriptRun run(R"(
        Set c = Root.ChannelGroups.Add("g").Channels
        For Each wanted In Array("a", "b", "c", "d", "e")
            c.Add wanted, eR64
        Next
        For Each channel In c
            seen = seen & channel.Name
            If channel.Name = "a" Then c.Remove "b"
            If channel.Name = "c" Then c.Remove "c"
            If channel.Name = "d" Then c.Add "f", eR64
            If channel.Name = "f" Then c.Add "g", eR64
        Next
        Note seen
        Note Names(c)
        For Each channel In c
            c.RemoveAll
            c.Add "late", eR64
            Note channel.Name
        Next
        For Each group In Root.ChannelGroups
            For Each p In group.Properties
                Root.ChannelGroups.RemoveAll
                count = count + 1
            Next
        Next
        Note count)",
                  kWithNames);
    // Removing the next or the current item skips nothing else: b is left out and d follows c. An
    // item added while others are still ahead is visited, as f is, but one added during the last
    // pass is not, as with g and "late". The 11 are the properties of one group, walked to the end
    // although the group is removed in the first pass.
    EXPECT_EQ(run.Notes(), (Notes{"acdef", "a d e f g", "a", "11"}));
}

TEST(Elements, RemovedElementsLiveOnWithoutTheirParent) {
    ScriptRun run(R"(
        Set channels = Root.ChannelGroups.Add("g").Channels
        Set removed = channels.Add("removed", eI32)
        Set kept = channels.Add("kept", eI32)
        Set properties = channels.Add("gone", eI32).Properties
        removed.Values(1) = 4
        channels.Remove 1
        channels.Remove "gone"
        Note removed.ChannelGroup
        Note removed.Values(1)
        Note properties.Item("name").Value
        Note kept.ChannelGroup.Name
        Root.ChannelGroups.Remove "g"
        Note kept.ChannelGroup
        Note channels.Add("late", eI32).ChannelGroup
        Note channels.Count)");
    // Removal clears the parent but keeps values and properties, even where the script holds just
    // the Properties of "gone". Once the group is removed, its channel list still accepts
    // channels; they have no group, and the count of 2 is "kept" plus "late".
    EXPECT_EQ(run.Notes(), (Notes{"Nothing", "4", "gone", "g", "Nothing", "Nothing", "2"}));
}

TEST(Elements, StartWithTheirBuiltInProperties) {
    // Builds one line per element. A type number follows names that are not eString, "?" would
    // mark a property that is hidden or not built in, "!" one whose value is the refusal text, and
    // "=" precedes other values. The empty IsNull branch is needed because a Null would otherwise
    // print as "=", just like an empty text.
    ScriptRun run(R"(
        Set g = Root.ChannelGroups.Add("g")
        For Each element In Array(Root, g, g.Channels.Add("c", eString))
            text = element.Type
            For Each p In element.Properties
                text = text & " " & p.Name
                If p.DataType <> eString Then text = text & ":" & p.DataType
                If p.Default = 0 Or p.Hidden <> 0 Then text = text & "?"
                If IsNull(p.Value) Then
                ElseIf p.Value = p.Name & ": Thou shalt not set reference attributes. Thou hast model " & _
                        "attributes and custom attributes in abundance; these attributes are reserved for me." Then
                    text = text & "!"
                Else
                    text = text & "=" & p.Value
                End If
            Next
            Note text
        Next)");
    // A bare name means Null, while "description=" is an empty text. The channel is an eString
    // one, yet its minimum and maximum are typed 10, the number of eR64.
    EXPECT_EQ(
        run.Notes(),
        (Notes{
            "mqx_root description= instance_attributes! name=Korvile root title=Korvile author= "
            "datetime:30 registertxt1 registertxt2 registertxt3 channelgroups! registercomments! children!",
            "mqx_channelgroup description= instance_attributes! name=g registertxt1 registertxt2 "
            "registertxt3 root! channels! submatrices! test! measurement_quantities!",
            "aomeasurementquantity description= instance_attributes! name=c unit_string minimum:10 "
            "maximum:10 registerint1:3 registerint2:3 registerint3:3 registerint4:3 registerint5:3 "
            "registerint6:3 registerval1:10 registerval2:10 registerval3:10 registerval4:10 "
            "registerval5:10 registerval6:10 registertxt1 registertxt2 registertxt3 group! "
            "local_columns! datatype! measurement!"}));
}

TEST(Elements, RootIsNamedAfterTheDataFileFromVersion16) {
    // The file name is used only if the version is at least 1.6 and there is a data file; these
    // two runs each lack one condition.
    EXPECT_EQ(ScriptRun("", {.version = L"1.5", .data = "x"}).Tree().name, L"Korvile root");
    EXPECT_EQ(ScriptRun("", {.version = L"1.6"}).Tree().name, L"Korvile root");
    ScriptRun run("", {.version = L"1.6", .data = "x"});
    EXPECT_EQ(run.Tree().name, run.DataPath().substr(run.DataPath().rfind(L'\\') + 1));
}

TEST(Elements, OpenFilesAreToldApartAsTheFileSystemDoes) {
    const TempFolder folder;
    // The user's locale takes these two names for one.
    const std::wstring first = folder.Write(L"ss.txt", "1");
    // The contents differ in length, so Size tells which of the two files was opened.
    folder.Write(L"\u00DF.txt", "22");
    ScriptRun run(R"(
        File.Position = 1
        Note OpenFile(UCase(File.Info.FullPath)).Position
        Root.ChannelGroups.Add "ss.txt"
        Note Root.ChannelGroups.Exists(Chr(223) & ".txt")
        Note OpenFile(Replace(File.Info.FullPath, "ss.txt", Chr(223) & ".txt")).Size)",
                  {.dataPath = first});
    // Position 1 shows that the path in capitals leads to the file already open, not to a second
    // one starting at 0. Element names do follow the locale, so Exists finds "ss.txt" under the
    // other spelling. OpenFile must not: Size 2 belongs to the second file.
    EXPECT_EQ(run.Notes(), (Notes{"1", "True", "2"}));
    EXPECT_EQ(run.Tree().name, L"ss.txt");
}

TEST(Elements, RootNameIsItsPropertyAsText) {
    ScriptRun run(R"(
        Root.Name = "first"
        Note Root.Properties.Item("name").Value
        For Each value In Array(Null, Empty, "second", 42)
            Root.Properties.Add "NAME", value
            Note "<" & Root.Name & ">"
        Next)");
    // Adding "NAME" replaces the existing "name" property. Null and Empty both read as an empty
    // text, and the number 42 as "42".
    EXPECT_EQ(run.Notes(), (Notes{"first", "<>", "<>", "<second>", "<42>"}));
    EXPECT_EQ(run.Tree().name, L"42");
}

TEST(Elements, ManyChannelsAreFoundByPlaceAndName) {
    ScriptRun run(R"(
        Set c = Root.ChannelGroups.Add("g").Channels
        For i = 0 To 19999
            c.Add "n", eI32
        Next
        For i = 1 To 19999
            If c.Item(i + 1).Name <> "n_" & i Or c.Item("N_" & i).Name <> "n_" & i Then Note i
        Next
        Note c.Count)");
    // The script notes an index only on a mismatch, so the count alone means that every lookup
    // agreed. Item i + 1 must be n_i because the first channel keeps the plain name, and "N_"
    // checks that lookup by name ignores case at this size too.
    EXPECT_EQ(run.Notes(), (Notes{"20000"}));
}

}  // namespace
}  // namespace liro::test
