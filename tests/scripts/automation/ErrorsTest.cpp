#include "support/Outcomes.h"

namespace liro::test {
namespace {

const std::string kTree = R"(
    Set groups = Root.ChannelGroups
    Set g = groups.Add("g")
    Set c = g.Channels.Add("c", eR64)
    Set i = g.Channels.AddImplicitChannel("i", 1, 2, 4, eI16)
    Set p = c.Properties.Add("p", 1)
    Set t = CreateTime(2024, 2, 29, 0, 0, 0, 0, 0, 0)
    lowest = CLng(-2147483648))";

const std::string kNotLoaded =
    "254: Properties and methods that modify the contents of an object can only be called for loaded data.";
const std::string kImplicitMismatch =
    "223: The values of StartValue and Increment must have a type compatible with the value of DataType.  "
    "The argument for DataType must also be a type that ImplicitChannels supports.";

std::string BadText(const std::string& text, const std::string& argument, const std::string& method) {
    return "212: The text " + text + " is not a valid value for the argument " + argument +
           " of the method " + method + ".";
}

std::string CannotFill(const std::string& channelType, const std::string& valueType) {
    return "221: This channel was created with the type " + channelType + ". You cannot fill it with " +
           valueType + " type values.";
}

// The message of an argument of CreateTime that gives no field of a time, under the number of the others.
std::string NoNumber(const std::string& argument) {
    return "224: The argument " + argument + " of the method CreateTime must be a number.";
}

std::string Beyond16Bits(const std::string& argument) {
    return "224: The argument " + argument +
           " of the method CreateTime must be a number from -32768 to 32767.";
}

TEST(Errors, EachFailureRaisesItsMessage) {
    const std::string kOnlyTheYearNegative =
        R"(224: The only argument to the method "CreateTime" which may be negative is the argument "Year".)";
    const std::string notProcessable = MustBe("NameOrChannel", "AddProcessedChannel", "StringOrChannel");
    const std::string notDirect =
        MustBe("DirectAccessChannel", "AddDirectAccessChannel", "IDirectAccessChannel");
    ExpectOutcomes(
        kTree,
        {
            {"RaiseError Null", BadText("NULL", "ErrMsg", "RaiseError")},
            {"RaiseError g", MustBe("ErrMsg", "RaiseError", "String")},
            {"CreateTime 2024, -1", kOnlyTheYearNegative},
            {"CreateTime 2024, 1, 1, 0, 0, 0, 0, 0, -1", kOnlyTheYearNegative},
            {"CreateTime 2024, 1, 1, 0, 0, 86399", Beyond16Bits("Second")},
            {"CreateTime 40000", Beyond16Bits("Year")},
            {"CreateTime 2024, 1, 1, 0, 0, 0, 0, 0, -32769", Beyond16Bits("Nanosecond")},
            {R"(CreateTime 2024, "May", 1, 0, 0, 0)", NoNumber("Month")},
            {R"(CreateTime "", 1, 1, 0, 0, 0)", NoNumber("Year")},
            {R"(CreateTime "2024x")", NoNumber("Year")},
            {"CreateTime 2024, 1, 1, Null", NoNumber("Hour")},
            {"CreateTime 2024, 1, 1, 0, 0, 0, 0, 0, Array(1)", NoNumber("Nanosecond")},
            {"CreateTime 2024, t", NoNumber("Month")},
            {"CreateTime 2024, 1, Nothing", NoNumber("Day")},
            {R"(CreateTime 2024, -1, "May", 1, 0, 0, 0, 0, 40000)", NoNumber("Day")},
            {R"(CreateTime 2024, -1, 1, 0, 0, 0, 0, 0, 40000)", Beyond16Bits("Nanosecond")},
            {R"(Root.Properties.Add "stamp", CreateTime(2024, "May", 1, 0, 0, 0))", NoNumber("Month")},
            {R"(Note Root.Properties.Exists("stamp"))", "False"},
            {R"(OpenFile "no such.file")", "229: Cannot open the file no such.file"},
            {R"(OpenStore "a", "b", Null)", MustBe("ConfigFileName", "OpenStore", "String")},
            {"t.Month = -1", BadValue("-1", "Month")},
            {"t.Nanosecond = -7", BadValue("-7", "Nanosecond")},
            {"t.Second = 86399", BadValue("86399", "Second")},
            {"t.Year = -40000", BadValue("-40000", "Year")},
            {R"(t.Day = "70000")", BadValue("70000", "Day")},
            {"t.Millisecond = 1e10", BadValue("10000000000", "Millisecond")},
            {R"(t.Hour = "x")", "13: Type mismatch"},
            {"i.Size = 1e20", "13: Type mismatch"},

            {R"(Root.Name = "")", "209: The text  is not a valid value for the property Name."},
            {R"(g.Name = "other")", kNotLoaded},
            {"g.Instance", "245: Instance is not implemented."},
            {"c.Path", "245: Path is not implemented."},
            {"Root.TransportDataCollection", kNotLoaded},

            {"groups.Item 0", NoSuchItem("0")},
            {"groups.Item 2", NoSuchItem("2")},
            {"groups.Item True", NoSuchItem("-1")},
            {"groups.Item lowest", NoSuchItem("-2147483648")},
            {R"(groups.Item "1")", NoSuchItem("1")},
            {R"(g.Channels.Remove "none")", NoSuchItem("none")},
            {"g.Channels.Remove lowest", NoSuchItem("-2147483648")},
            {"groups.Item g", "214: The argument passed to Item must be either a string or an integer."},
            {"groups.Remove Null",
             "214: The argument passed to Remove must be either a string or an integer."},

            {R"(g.Channels.Add "x", eByte)", BadArgument("eByte", "DataType", "Add")},
            {R"(g.Channels.Add "x", -1)", BadArgument("4294967295", "DataType", "Add")},
            {R"(g.Channels.AddImplicitChannel "x", 0, 1, -1, eR64)",
             BadArgument("-1", "Size", "AddImplicitChannel")},
            {R"(g.Channels.AddImplicitChannel "x", 0, 1, 1, eString)", kImplicitMismatch},
            {R"(g.Channels.AddImplicitChannel "x", 40000, 1, 1, eI16)", kImplicitMismatch},
            {"g.Channels.AddDirectAccessChannel c", notDirect},
            {"g.Channels.AddDirectAccessChannel Nothing", notDirect},
            {"g.Channels.AddProcessedChannel", notProcessable},
            {"g.Channels.AddProcessedChannel i", notProcessable},
            {R"(g.Channels.AddProcessedChannel c, "text")", notProcessable},
            {R"(g.Channels.AddProcessedChannel "x", eR64, 1)", notProcessable},
            {R"(g.Channels.AddProcessedChannel "x", eI32)",
             BadArgument("VT_I4", "DataType", "AddProcessedChannel")},
            {R"(g.Channels.AddProcessedChannel "x", 31)", BadArgument("x", "Name", "AddProcessedChannel")},
            {"g.Channels.AddStoreChannel g", MustBe("StoreChannel", "AddStoreChannel", "Channel")},
            {"g.Channels.AddStoreChannel p", MustBe("StoreChannel", "AddStoreChannel", "Channel")},
            {"Note g.Channels.Count", "2"},

            {"c.Values 1", BadIndex("1")},
            {"c.Values lowest", BadIndex("-2147483648")},
            {"c.Values(0) = 1", BadIndex("0")},
            {R"(c.Values(1) = "text")", CannotFill("eR64", "VT_BSTR")},
            {"c.ReservedSize = -1", BadValue("-1", "Size")},
            {"i.Values 5", BadIndex("5")},
            {"i.Size = -2", BadValue("-2", "Size")},
            {R"(i.StartValue = "text")", CannotFill("eI16", "VT_BSTR")},
            {"i.Increment = 40000", CannotFill("eI16", "VT_I4")},
            {"Note i.Values(4)", "7"},

            {R"(c.Properties.Add "", 1)", BadText("", "Name", "Add")},
            {R"(Root.Properties.Add "children", 1)",
             "219: The property children already exists and is read-only."},
            {R"(Root.Properties.Item("CHILDREN").Value = 1)",
             "220: The property children is a read-only property."},
            {R"(Root.Properties.Remove "children")", "220: The property children is a read-only property."},
            {R"(c.Properties.Item("minimum").Value = t)",
             "218: Cannot create properties with the type VT_DISPATCH."},
            {R"(c.Properties.Add "minimum", "text")", "218: Cannot create properties with the type VT_BSTR."},
            {"p.DisplayName", "245: DisplayName is not implemented."},
            {"p.Values 1", kNotLoaded},
            {"p.Values(1) = 1", NotBefore("Values", "unknown")},
            {"g.Properties.AddProperties c", MustBe("Properties", "AddProperties", "IProperties")},
            {"g.Properties.AddProperties Nothing", MustBe("Properties", "AddProperties", "IProperties")},

            {R"(Set times = groups.Add("times").Channels.Add("t", eTime) : times.Values(2) = CreateTime("", 1))",
             NoNumber("Year")},
            {"Note times.Size", "0"},
        });
}

TEST(Errors, CreateTimeNamesTheArgumentThatGivesNoField) {
    // The guide's names of CreateTime(year, month, day, hour, minute, second, ms, µs, ns), in that order,
    // each behind valid fields.
    const std::string names[] = {"Year",   "Month",       "Day",         "Hour",      "Minute",
                                 "Second", "Millisecond", "Microsecond", "Nanosecond"};
    const std::string fields[] = {"2024", "5", "17", "10", "30", "0", "0", "0"};
    std::vector<Outcome> outcomes;
    std::string call = "CreateTime ";
    for (std::size_t i = 0; i < std::size(names); ++i) {
        outcomes.push_back({call + "\"x\"", NoNumber(names[i])});
        outcomes.push_back({call + "-40000", Beyond16Bits(names[i])});
        if (i < std::size(fields))
            call += fields[i] + ", ";
    }
    ExpectOutcomes(kTree, outcomes);
}

TEST(Errors, AnUnlistedFailureGivesAnEmptyResult) {
    ExpectOutcomes(kTree, {
                              {"Note Root.Children", "Nothing"},
                              {"Note g.Channels.AddStoreChannel(Nothing)", "Nothing"},
                              {"Note p.Size", "0"},
                          });
}

// A name that the root object does not know is a new, empty variable to the script.
TEST(Errors, VersionGates) {
    struct Gate {
        std::wstring since;
        std::string statement;
        std::string before;
        std::string after;
    };
    const Gate gates[] = {
        {L"1.5", "Note eMBCS", "Empty", "2"},
        {L"1.5", "Note eProcessed", "Empty", "processed aomeasurementquantity"},
        {L"1.5", "Note eStoreChannelGroup", "Empty", "aomeasurement"},
        {L"1.5", "Note VarType(eConcatProcessor) + VarType(eAddProcessor)", "0", "26"},
        {L"1.6", "Note VarType(eMultiplyProcessor)", "0", "13"},
        {L"1.5", "x = CreateTime(2020).Year : If Err.Number = 0 Then Note x",
         NotBefore("CreateTime(,,,,,,,,)", "1.5"), "2020"},
        {L"1.5", "g.Properties.AddProperties c.Properties : NoteError", NotBefore("AddProperties", "1.5"),
         "ok"},
        {L"1.5", "g.Channels.AddProcessedChannel c : NoteError",
         "245: AddProcessedChannel is not implemented.", "ok"},
        {L"1.5", "g.Channels.AddStoreChannel i : NoteError", "245: AddStoreChannel is not implemented.",
         "ok"},
    };
    for (const std::wstring version : {L"1.0", L"1.4", L"1.5", L"1.6", L"1.7"}) {
        SCOPED_TRACE(testing::PrintToString(version));
        std::vector<Outcome> outcomes;
        for (const Gate& gate : gates)
            outcomes.push_back({gate.statement, version < gate.since ? gate.before : gate.after});
        if (version < L"1.7")
            outcomes.push_back({"RaiseError", NotBefore("RaiseError()", "1.7")});
        ExpectOutcomes(kTree, outcomes, {.version = version});
    }
}

}  // namespace
}  // namespace liro::test
