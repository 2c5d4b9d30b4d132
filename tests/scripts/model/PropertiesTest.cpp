/*
 * Runs short scripts that add, change, copy and remove properties, and checks the outcome from two
 * sides. What the script sees comes back as the texts it passed to Note, compared in order; what
 * the host gets is read afterwards through PropertyValue on the tree or a channel. Each ScriptRun
 * starts from its own script, so no test relies on what another one left behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/WinApi.h"
#include "support/ScriptRun.h"

namespace liro::test {
namespace {

// Adding a name that is there already, in whatever case, replaces the value and keeps the first
// spelling: Unit stays Unit and its value becomes 2. A leading digit or a forbidden character
// becomes one underscore, and Item and Remove normalise their argument too, which is how A-B:C and
// a(b)c both find a_b_c.
TEST(Properties, NamesAreNormalisedAndIgnoreCase) {
    ScriptRun run(R"(
        Set p = Root.ChannelGroups.Add("g").Properties
        Note p.Add("Unit", 1).Name
        Note p.Add("unit", 2).Name
        Note p.Item("UNIT").Value
        Note p.Add("1a2", 0).Name
        Note p.Add("a b.c", 0).Name
        Note p.Item("A-B:C").Name
        forbidden = ".:,;'\ @<>#[]%(){}|*?=!""^$&+-/" & vbLf & vbTab & Chr(11) & Chr(8) & vbCr & Chr(12) & Chr(7)
        Note p.Add("~" & forbidden & "`", 0).Name = "~" & String(37, "_") & "`"
        p.Remove "a(b)c"
        Note p.Count)");
    // The 37 underscores answer to 30 printable characters, the blank included, and 7 control
    // characters. Unit, _a2 and the long name are the script's own among the 14 that remain.
    EXPECT_EQ(run.Notes(), (Notes{"Unit", "Unit", "2", "_a2", "a_b_c", "a_b_c", "True", "14"}));
}

// Err.Clear after each Note keeps the error of one statement from being reported for the next.
TEST(Properties, BuiltInOnesKeepTheirPlaceTypeAndProtection) {
    ScriptRun run(R"(
        Set p = Root.ChannelGroups.Add("g").Channels.Add("c", eString).Properties
        p.Add "minimum", 3
        p.Add "own", 1
        p.Add "other", 2
        On Error Resume Next
        p.Add "GROUP", "x" : Note Err.Number : Err.Clear
        p.Item("name").Value = "c" : Note Err.Number : Err.Clear
        p.Add "minimum", "low" : Note Err.Number : Err.Clear
        p.Remove "maximum" : Note Err.Number : Err.Clear
        p.Remove 25 : Note Err.Number : Err.Clear
        On Error GoTo 0
        p.RemoveAll
        Note p.Count
        Note TypeName(p.Item(5).Value) & " " & p.Item(5).Value & " " & p.Item(5).DataType)");
    // The last two 220 are for removing a built-in property by name and by position. RemoveAll
    // then takes only own and other. The fifth is still minimum: its value reads back as the
    // Integer 3 it was given, while its DataType stays 10, the type of a double.
    EXPECT_EQ(run.Notes(), (Notes{"219", "220", "218", "220", "220", "25", "Integer 3 10"}));
}

TEST(Properties, ReachTheHostInTheirType) {
    ScriptRun run(R"(
        Set p = Root.ChannelGroups.Add("g").Channels.Add("c", eR64).Properties
        variable = "before"
        p.Add "copied", variable
        variable = "after"
        p.Add "unit_string", 5
        p.Add "registerint1", 2.6
        p.Add "flag", True
        p.Add "day", DateSerial(2024, 2, 29)
        Set t = CreateTime(2000, 1, 2, 3, 4, 5, 6, 7, 8)
        p.Add "moment", t
        t.Year = 2001
        For Each value In Array(Null, Empty, CByte(1), 1, CLng(1), CSng(1), 1.5, True, "x", t)
            types = types & " " & p.Add("untyped", value).DataType
        Next
        Note types)");
    // The same name is added ten times and takes the type of the newest value each time. Null and
    // Empty count as text (23), and True as a 32-bit integer (3), hence the -1 for flag below.
    EXPECT_EQ(run.Notes(), (Notes{" 23 23 5 2 3 9 10 3 23 30"}));
    const auto channel = run.Channel(L"c");
    EXPECT_EQ(channel.PropertyValue(L"copied"), Value(L"before"));
    // Built-in properties convert instead: the number 5 becomes a text here, and 2.6 is rounded to
    // 3 in the next line.
    EXPECT_EQ(channel.PropertyValue(L"unit_string"), Value(L"5"));
    EXPECT_EQ(channel.PropertyValue(L"registerint1"), Value(3));
    EXPECT_EQ(channel.PropertyValue(L"flag"), Value(-1));
    EXPECT_EQ(channel.PropertyValue(L"day"), Value(Time{"2024-02-29T00:00:00.000000000"}));
    EXPECT_EQ(channel.PropertyValue(L"moment"), Value(Time{"2000-01-02T03:04:05.006007008"}));
}

// The script's time object changes when a field is set; a property keeps the time that it was given.
TEST(Properties, KeepTheTimeThatTheyWereGiven) {
    ScriptRun run(R"(
        Set t = CreateTime(2024, 5, 17, 10, 30, 0)
        Root.Properties.Add "start", t
        For i = 1 To 3
            t.Second = i
            Root.ChannelGroups.Add("g" & i).Properties.Add "stamp", t
        Next
        Set c = Root.ChannelGroups.Item(3).Channels.Add("c", eR64)
        Set p = c.Properties.Add("moment", 0)
        p.Value = t
        t.Minute = 59
        Root.Properties.Add "datetime", t
        t.Hour = 23
        c.Properties.Add "moment_again", 0
        c.Properties.Add "moment_again", t
        t.Year = 2000
        Set v = p.Value
        v.Year = 1999
        Note p.Value.Year & " " & (p.Value Is p.Value) & " " & (p.Value Is v)
        Set copies = Root.ChannelGroups.Item(1).Channels.Add("d", eR64).Properties
        copies.AddProperties c.Properties, "copy_"
        Set w = copies.Item("copy_moment").Value
        w.Day = 1
        Note copies.Item("copy_moment").Value.Day & " " & c.Properties.Item("moment").Value.Day)");
    // Each read of Value hands out a new object, so p.Value is not even itself, and neither v.Year
    // = 1999 nor w.Day = 1 reaches a property or its copy.
    EXPECT_EQ(run.Notes(), (Notes{"2024 False False", "17 17"}));
    const auto tree = run.Tree();
    EXPECT_EQ(tree.PropertyValue(L"start"), Value(Time{"2024-05-17T10:30:00.000000000"}));
    // Minute was 59 by now, but Hour still 10 and Second 3 from the last turn of the loop.
    EXPECT_EQ(tree.PropertyValue(L"datetime"), Value(Time{"2024-05-17T10:59:03.000000000"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tree.groups.at(i).PropertyValue(L"stamp"),
                  Value(Time{"2024-05-17T10:30:0" + std::to_string(i + 1) + ".000000000"}));
    }
    const auto& channel = tree.Find(L"c");
    EXPECT_EQ(channel.PropertyValue(L"moment"), Value(Time{"2024-05-17T10:30:03.000000000"}));
    EXPECT_EQ(channel.PropertyValue(L"moment_again"), Value(Time{"2024-05-17T23:59:03.000000000"}));
    EXPECT_EQ(tree.Find(L"d").PropertyValue(L"copy_moment"), Value(Time{"2024-05-17T10:30:03.000000000"}));
}

TEST(Properties, CopyingTakesWhatIsThereAndSkipsWhatIsRefused) {
    ScriptRun run(R"(
        Set channels = Root.ChannelGroups.Add("g").Channels
        Set a = channels.Add("a", eR64).Properties
        Set b = channels.Add("b", eR64).Properties
        a.Add "unit_string", "m"
        a.Add "own", 7
        b.AddProperties a
        Note b.Count & " " & b.Item("name").Value & " " & b.Item("unit_string").Value & " " & b.Item("own").Value
        a.AddProperties a, "src."
        Note a.Count & " " & a.Item("src_name").Value & " " & a.Item("src_name").Default
        a.Item("src_group").Value = 1)");
    // 26 is the 25 built-in ones and own; the name of b is refused and stays. Copying a into
    // itself takes the 26 present at the start, not those it is adding, which gives 52. The copy
    // src_group is no longer protected, so writing to it raises no error.
    EXPECT_EQ(run.Notes(), (Notes{"26 b m 7", "52 a False"}));
}

TEST(Properties, ElementsStoredInThemDoNotKeepTheDataFileOpen) {
    // Each statement makes a circle of references: the file's root holds itself, a group holds
    // itself in an array, or a channel holds the group that lists it.
    for (const char* ring : {"Root.Properties.Add \"datetime\", Root", "g.Properties.Add \"own\", Array(g)",
                             "c.Properties.Add \"parent\", g"}) {
        ScriptRun run(std::string(R"(
            Set g = Root.ChannelGroups.Add("g")
            Set c = File.GetBinaryBlock().Channels.Add("c", eByte)
            g.Channels.AddDirectAccessChannel c
            )") + ring,
                      {.data = "1"});
        // Reading the byte "1" (49) makes sure that the data file has been in use before it is
        // closed.
        EXPECT_EQ(run.ValuesOf(L"c"), Values{49});
        run.Close();
        // Windows refuses to delete a file while a handle that does not share deletion is open, so
        // a circle that kept such a handle alive would show here.
        EXPECT_TRUE(DeleteFileW(run.DataPath().c_str())) << ring;
    }
}

}  // namespace
}  // namespace liro::test
