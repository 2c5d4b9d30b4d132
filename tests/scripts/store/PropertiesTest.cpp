#include "StoreFixture.h"

namespace liro::test {
namespace {

using StoreProperties = StoreFixture;

TEST_F(StoreProperties, ListsAttributesWithValuesAndFindsTheRestByName) {
    const std::string store = kModel + R"(
        entity mqx_channelgroup
          attribute unset R64
          attribute VALUES R64
          attribute generation_parameters 41
          attribute blob 101
        instance mqx_root T
          value author String Ada
          value values I32 1
        instance mqx_channelgroup M test T
          value list I32 7 8@14 9
          value __internal I32 5)";
    ExpectOutcomes(OpenMeasurement(store) + "Set p = m.Properties",
                   {
                       {R"(Note p.Count & " " & Names(p))", "3 name unset list"},
                       {"Note Names(t.Properties)", "name author values"},
                       {"Note p.Item(4)", NoSuchItem("4")},
                       {R"(Note p.Item("blob"))", NoSuchItem("blob")},
                       {"Note p.Item(1).Default & p.Item(3).Default", "TrueFalse"},
                       {"Note p.Item(2).Value : Note p.Item(2).Size : Note p.Item(2).DataType", "Null010"},
                       {"Set l = p.Item(3) : Note l.Size : Note l.Value : Note l.Values(3)", "379"},
                       {"Note l.Values(2)", "Null"},
                       {"Note l.Values(4)", BadIndex("4")},
                       {"Note l.Values(0)", BadIndex("0")},
                       {R"(Note p.Item("__internal").Value)", "5"},
                       {R"(Note p.Exists("Values") & p.Exists("Generation_Parameters"))", "TrueTrue"},
                       {R"(Note p.Exists("test") & p.Exists("a.b") & p.Exists(""))", "FalseFalseFalse"},
                       {R"(Set a = p.Item("test.author") : Note a.Name & " " & a.Value)", "author Ada"},
                       {R"(Note p.Item(".name").Value)", "M"},
                       {R"(Note p.Exists("test.test.author"))", "False"},
                   },
                   kGlobals);
}

// Attributes and columns each have their own way to the script.
TEST_F(StoreProperties, HostValuesBecomeVariants) {
    const std::pair<std::string, std::string> cases[] = {
        {"I16 -32768", "2:-32768"},
        {"I32 -70000", "3:-70000"},
        {"I64 5000000000", "5:5000000000"},
        {"Byte 255", "17:255"},
        {"U16 65535", "18:65535"},
        {"U32 4294967295", "19:4294967295"},
        {"R32 0.25", "4:0.25"},
        {"R64 -1.5@31", "5:-1.5"},
        {"String text", "8:text"},
        {"24 \"\"", "8:"},
        {"String ;;;;", "8:;;;;"},
        {"Time 20240229010203004005006", "9:2024 6"},
        {"R64 1@14", "1:"},
        {"R64 nan", "1:"},
        {"R32 -inf", "1:"},
        {"String NoValue", "1:"},
        {"24 ;;;;;", "1:"},
        {"U64 1", "1:"},
        {"I8 1@0", "1:"},
        {"I8 1", "0:"},
    };
    std::string store = kOneMeasurement;
    Notes expected;
    for (const auto& [value, seen] : cases) {
        store += "instance mqx_channel c measurement M\nvalue v " + value + "\ncolumn " + value + "\n";
        expected.insert(expected.end(), 2, seen);
    }
    ScriptRun run(OpenMeasurement(store) + R"(
        For Each c In m.Children
            Show c.Properties.Item("v").Value
            Show c.Values(1)
        Next)",
                  {.globals = R"(
        Sub Show(v)
            If IsObject(v) Then
                Note "9:" & v.Year & " " & v.Nanosecond
            ElseIf IsNull(v) Then
                Note "1:"
            Else
                Note VarType(v) & ":" & CStr(v)
            End If
        End Sub)"});
    EXPECT_EQ(run.Notes(), expected);
}

TEST_F(StoreProperties, HostOptionMarksRegistersAsHidden) {
    const std::string values =
        "\nvalue RegisterTxt3 String x\nvalue registerval6 R64 1\nvalue registerint7 I32 1\n";
    const std::string store = kModel + "instance mqx_root T" + values + "instance mqx_channelgroup M test T" +
                              values + "instance mqx_channel C measurement M" + values + "column I32 1\n";
    const auto hidden = [&](const std::string& option) {
        return ScriptRun(OpenMeasurement(store + option) + "List t : List m : List m.Children.Item(1)",
                         {.globals = R"(
            Sub List(e)
                For Each p In e.Properties
                    If p.Hidden Then Note e.Name & "." & p.Name
                Next
            End Sub)"})
            .Notes();
    };
    EXPECT_EQ(hidden("option qarGuiHideRegisterComments 1"),
              (Notes{"T.RegisterTxt3", "M.RegisterTxt3", "C.RegisterTxt3", "C.registerval6"}));
    for (const char* option :
         {"", "option qarGuiHideRegisterComments", "option qarGuiHideRegisterComments 0"})
        EXPECT_EQ(hidden(option), Notes{}) << option;
}

}  // namespace
}  // namespace liro::test
