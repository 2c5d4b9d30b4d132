#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

#include "support/Outcomes.h"
#include "support/QuotedRecords.h"

namespace liro::test {
namespace {

using namespace std::string_literals;

// `At value` notes the value and the position behind it, counted in characters.
const std::string kAt = R"(
    Dim DataFile, Origin, Width
    Sub At(value)
        Note value
        Note "@" & (DataFile.Position - Origin) / Width
    End Sub
    Function Stamp(t)
        If IsNull(t) Then Stamp = "Null" : Exit Function
        Stamp = t.Year & "-" & t.Month & "-" & t.Day & " " & t.Hour & ":" & t.Minute & ":" & t.Second & "." & t.Millisecond
    End Function)";

const std::string kAnsi = "Set DataFile = File : Set f = File.Formatter : Origin = 0 : Width = 1\n";
const std::string kUtf16 = kAnsi + "Origin = 2 : Width = 2\n";

void ExpectHeader(const std::string& encoding, const std::string& data) {
    ExpectOutcomes(encoding + R"(
        f.LineFeeds = vbCrLf : f.Delimiters = ";" : f.DecimalPoint = "," : f.CommentSign = "//"
        f.NoValueSign = "n/a" : f.TrimCharacters = " ")",
                   {
                       {"At File.GetNextStringValue(eString)", "name@15"},
                       {"At File.GetNextStringValue(eString)", "a;b@23"},
                       {"At File.GetNextStringValue(eR64)", "Null@23"},
                       {"At File.GetNextStringValue(eR64)", "1.5@28"},
                       {"At File.GetNextStringValue(eI32)", "Null@28"},
                       {"At File.GetNextStringValue(eI32)", "7@35"},
                       {"At File.GetNextStringValue(eString)", "Empty@35"},
                       {"At File.SkipLine", "True@41"},
                       {"At File.GetNextStringValue(eString)", "@42"},
                       {"At File.SkipValue", "True@44"},
                       {"At File.SkipValues(5)", "2@49"},
                       {"At File.SkipValue", "False@49"},
                       {"At File.SkipLines(0)", "0@49"},
                       {"At File.SkipLines(1)", "1@49"},
                       {"At File.GetNextLine", "@51"},
                       {"At File.GetNextLine", "last line@62"},
                       {"At File.GetCharacters(0)", "@62"},
                       {"At File.GetCharacters(2)", "ta@64"},
                       {"At File.GetCharacters(9)", "il@66"},
                       {"At File.GetNextLine", "@66"},
                       {"At File.SkipLine", "False@66"},
                       {"At File.GetNextStringValue(eI32)", "Empty@66"},
                       {"File.Position = Origin + 24 * Width : At File.GetNextStringValue(eR32)", "1.5@28"},
                       {"At File.SkipLines(9)", "4@66"},
                   },
                   {.data = data, .globals = kAt});
}

const std::string kHeader =
    "// rig 7\r\nname; \"a;b\" ;;1,5;N/A;7\r\n// x\r\n;x;y;z\r\n\r\nlast line\r\ntail";

TEST(Text, HeaderIsReadValueByValue) {
    ExpectHeader(kAnsi, kHeader);
}

TEST(Text, HeaderIsReadAlikeInUtf16) {
    ExpectHeader(kUtf16, Utf16Bytes(std::wstring(kHeader.begin(), kHeader.end())));
}

TEST(CodePage932, HeaderIsReadAlike) {
    ExpectHeader(kAnsi + "f.CharacterFormat = eMBCS\n", kHeader);
}

// The second bytes of these characters are the delimiter and the string sign.
TEST(CodePage932, TwoByteCharactersStayWhole) {
    ExpectOutcomes(
        kAnsi + R"(f.CharacterFormat = eMBCS : f.Delimiters = "|" : f.StringSign = "\")",
        {
            {"At File.GetNextStringValue(eString)", "ポa@4"},
            {"At File.GetNextStringValue(eString)", "表|@10"},
            {"At File.GetNextStringValue(eI32)", "12@13"},
            {"At File.GetCharacters(2)", "表ｱ@16"},
            {"At File.GetNextLine", "ポ@18"},
            {"File.Position = 0 : Note File.GetStringBlock.Channels.Add(\"a\", eString).Values(2)", "表ｱポ"},
        },
        {.data = "\x83|a|\\\x95\\|\\|12\n\x95\\\xB1\x83|", .globals = kAt});
}

TEST(CodePage932, BlockCellsKeepTheirBytesAndFollowTheCharacterFormat) {
    ExpectOutcomes(
        kAnsi + R"(Set b = File.GetStringBlock : Set x = b.Channels.Add("x", eString)
                   Set y = b.Channels.Add("y", eI32) : n = x.Size)",
        {
            {R"(f.CharacterFormat = eMBCS : f.Delimiters = "2" : Note x.Values(1) & y.Values(1))", "表ポ12"},
            {"Note x.Values(2) & IsNull(y.Values(2))", "ポTrue"},
        },
        {.data = "\x95\\\x83|;12\n\x83|\n"});
}

// The cells keep the bytes of the scan; under the new format a doubled sign still stands once, in a short
// text and in one too long to be kept.
TEST(CodePage932, DoubledSignsStandOnceUnderTheNewFormat) {
    const std::string tail(150, 'x');
    ExpectOutcomes(
        kAnsi +
            R"(Set x = File.GetStringBlock.Channels.Add("x", eString) : n = x.Size : f.CharacterFormat = eMBCS)",
        {
            {"Note x.Values(1)", "表\"ポ" + tail + "\""},
            {"Note x.Values(2)", "\"表\"\""},
        },
        {.data = "\"\x95\\\"\"\x83|" + tail + "\"\"\"\n\"\"\"\x95\\\"\"\"\"\"\n"});
}

TEST(Text, ByteOrderMarkIsLookedForOnceAndOnlyWithoutAFormat) {
    const std::vector<Outcome> cases = {
        {"At f.CharacterFormat : At File.GetNextLine", "0@2ab@6"},
        {"File.Position = 4 : At File.GetNextLine", "b@6"},
        {"f.CharacterFormat = eUTF16 : At Len(File.GetCharacters(9))", "3@6"},
        {"f.CharacterFormat = eANSI : At File.GetCharacters(3)", "ÿþa@3"},
        {"At File.GetCharacters(1) : f.CharacterFormat = eANSI : At File.GetCharacters(1)", "a@4b@5"},
        {"At File.GetBinaryBlock.Position : At File.GetStringBlock.Position", "0@02@2"},
        {"At File.GetFixedWidthBlock.Position", "2@2"},
        {"At f.ParseString(\"\", eI32) : At File.SkipValues(0) : At f.ParseString(\"1\", eI32)",
         "Null@00@01@2"},
    };
    for (const Outcome& outcome : cases)
        ExpectOutcomes(kAnsi, {outcome}, {.data = Utf16Bytes(L"ab"), .globals = kAt});
}

// Scripts go back to the start to read a header again.
TEST(Text, ReadsFromTheStartStepOverTheMarkThatGaveTheFormat) {
    const std::string again = R"(
        first = File.GetNextLine : File.Position = 0)";
    const std::vector<Outcome> cases = {
        {"Note first & \"|\" & File.GetNextLine", "7;x|7;x"},
        {"Note File.GetNextStringValue(eI32) & File.Position", "76"},
        {"Note File.GetCharacters(1)", "7"},
        {"Note File.GetStringBlock.Channels.Add(\"n\", eI32).Values(1)", "7"},
        {"Set c = File.GetFixedWidthBlock.Channels.Add(\"n\", eI32) : c.Formatter.CharacterCount = 1 : Note "
         "c.Values(1)",
         "7"},
        {"f.CharacterFormat = eUTF16 : Note File.GetNextLine", "7;x"},
        {"f.CharacterFormat = eANSI : Note Asc(File.GetCharacters(1))", "255"},
    };
    for (const Outcome& outcome : cases)
        ExpectOutcomes(kAnsi + again, {outcome}, {.data = Utf16Bytes(L"7;x\n8;y")});

    // Neither is the mark of a format: the first bytes are text, also the second time.
    for (const std::string& data : {"\xFE\xFF\0"
                                    "7\0;\0x\0\n"s,
                                    "\xEF\xBB\xBF"
                                    "7;x\n"s})
        ExpectOutcomes(kAnsi + again,
                       {{"same = first = File.GetNextLine : Note same & Asc(first)",
                         "True" + std::to_string(static_cast<unsigned char>(data[0]))}},
                       {.data = data});
}

TEST(Text, SettingsHaveTheirDefaultsAndAreSharedByAllFormatters) {
    ExpectOutcomes(
        R"(Set f = File.Formatter : Set g = File.Formatter)",
        {
            {"Note f Is g", "False"},
            {"Note f.Delimiters & f.LineFeeds & f.StringSign & f.DecimalPoint & f.ExponentSeparator",
             ",;\n\".E"},
            {"Note f.TimeFormat & f.TrimCharacters & f.CommentSign & f.NoValueSign & f.ThousandSeparator",
             ""},
            {"Note f.ByteOrder & f.CharacterFormat & f.IgnoreEmptyLines", "11False"},
            {R"(f.Delimiters = "a" : f.LineFeeds = "b" : f.StringSign = "c" : f.DecimalPoint = "d")", ""},
            {R"(f.ExponentSeparator = "e" : f.TimeFormat = "f" : f.TrimCharacters = "g" : f.CommentSign = "h")",
             ""},
            {R"(f.NoValueSign = "I" : f.ThousandSeparator = "j" : f.IgnoreEmptyLines = 2)", ""},
            {"f.ByteOrder = eBigEndian : f.CharacterFormat = eMBCS", ""},
            {"Note g.Delimiters & g.LineFeeds & g.StringSign & g.DecimalPoint & g.ExponentSeparator",
             "abcde"},
            {"Note g.TimeFormat & g.TrimCharacters & g.CommentSign & g.NoValueSign & g.ThousandSeparator",
             "fghIj"},
            {"Note g.ByteOrder & g.CharacterFormat & g.IgnoreEmptyLines", "22True"},
            {R"(f.StringSign = "" : Note Len(g.StringSign))", "0"},
            {R"(f.Delimiters = ";" & Chr(0) & "," : Note Len(g.Delimiters))", "1"},
            {R"(f.Delimiters = "" : Note File.SkipValue)", "False"},
        },
        {.data = ""});
}

// What the script reads back of a setting is all that counts of it.
TEST(Text, ATextOfTheFormatterEndsAtItsFirstNul) {
    struct Case {
        std::string data;
        Outcome outcome;
    };
    const Case cases[] = {
        {"ax;b",
         {R"(f.Delimiters = ";" & cut : Note f.Delimiters & "|" & File.GetNextStringValue(eString))",
          ";|ax"}},
        {"_xb_;", {R"(f.TrimCharacters = "_" & cut : Note File.GetNextStringValue(eString))", "xb"}},
        {"n;", {R"(f.NoValueSign = "n" & cut : Note File.GetNextStringValue(eR64))", "Null"}},
        {"#c\n2;", {R"(f.CommentSign = "#" & cut : Note File.GetNextStringValue(eString))", "2"}},
        {"ax|b", {R"(f.LineFeeds = "|" & cut : Note File.GetNextLine)", "ax"}},
        {"",
         {R"(f.TimeFormat = "DD" & cut : Note Len(f.TimeFormat) & " " & Stamp(f.ParseString("07", eTime)))",
          "2 0-1-7 0:0:0.0"}},
        {"", {R"(Note Len(f.ParseString("ab" & cut & "cd", eString)))", "2"}},
        {"", {R"(f.StringSign = "'" & cut : Note f.StringSign)", "'"}},
    };
    for (const Case& c : cases)
        ExpectOutcomes(kAnsi + "cut = Chr(0) & \"x\"", {c.outcome}, {.data = c.data, .globals = kAt});
}

TEST(Text, EverySettingCountsBeforeAndAfterTheFirstRead) {
    const std::string settings = R"(
        f.Delimiters = "|" : f.LineFeeds = "$$" : f.StringSign = "'" : f.CommentSign = "#" : f.TrimCharacters = "_"
        f.DecimalPoint = "," : f.ThousandSeparator = "." : f.ExponentSeparator = "x" : f.NoValueSign = "?"
        f.TimeFormat = "MM/YYYY/DD" : f.IgnoreEmptyLines = True)";
    for (const std::string first : {"", "File.SkipValue : File.Position = 0"}) {
        ExpectOutcomes(kAnsi + first + settings,
                       {
                           {"Note File.GetNextStringValue(eString)", "a|b"},
                           {"Note File.GetNextStringValue(eString)", "c"},
                           {"Note File.GetNextStringValue(eR64)", "123450"},
                           {"Note File.GetNextStringValue(eR64)", "Null"},
                           {"Note Stamp(File.GetNextStringValue(eTime))", "2003-2-1 0:0:0.0"},
                       },
                       {.data = "$$#no$$'a|b'|_c_|1.234,5X2|?|02/2003/01$$", .globals = kAt});
    }
}

TEST(Text, ValuesAndParsedTextsHaveTheTypeAskedFor) {
    struct Case {
        std::string text, type, expected;
    };
    const Case cases[] = {
        {"300", "eByte", "17 44"},
        {"70000", "eI16", "2 4464"},
        {"-12.9", "eI32", "3 -12"},
        {"abc", "eI32", "3 0"},
        {"5000000000", "eI64", "5 5000000000"},
        {"0.25", "eR32", "4 0.25"},
        {"-1d3 V", "eR64", "5 -1000"},
        {"007", "eString", "8 007"},
    };
    std::string data = "255,";
    std::vector<Outcome> outcomes = {
        {"v = File.GetNextStringValue(eI8) : Note VarType(v) & CLng(v)", "16-1"}};
    for (const Case& c : cases) {
        data += c.text + ",";
        for (const std::string& call :
             {"File.GetNextStringValue(" + c.type, "f.ParseString(\"" + c.text + "\", " + c.type})
            outcomes.push_back({"v = " + call + ") : Note VarType(v) & \" \" & v", c.expected});
    }
    ExpectOutcomes("Set f = File.Formatter", outcomes, {.data = data});
}

TEST(Text, ParseStringTrimsAndKnowsTheNoValueSign) {
    ExpectOutcomes(R"(Set f = File.Formatter : f.TrimCharacters = "_ ")",
                   {
                       {R"(Note f.ParseString(" _4 2_", eString))", "4 2"},
                       {R"(Note f.ParseString("_ _", eString))", "Null"},
                       {R"(f.NoValueSign = "NaN" : Note f.ParseString("nan ", eU32))", "Null"},
                       {R"(Note f.ParseString("", eR64))", "0"},
                       {R"(f.NoValueSign = "-999" : Note f.ParseString("-999", eR64))", "Null"},
                       {R"(Note f.ParseString("-9990", eR64))", "-9990"},
                   },
                   {.data = ""});
}

// Each reader gives the float nearest to the text itself, ties to even, however near a point halfway between
// two floats the text lies: rounding it to a double first would land on the point and then on the even side.
TEST(Text, FloatsAreTheNearestToTheTextInEveryReader) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const std::string halfAboveOne = "1.000000059604644775390625";   // 1 + 2^-24
    const std::string halfAboveNext = "1.000000178813934326171875";  // 1 + 3 * 2^-24
    // 2^-150 and 3 * 2^-150, halfway between 0 and the smallest float and between it and the next
    const std::string halfOfTheSmallest =
        "7."
        "0064923216240853546186479164495806564013097093825788587853414194489554134293030074331909418106079101"
        "5625";
    const std::string halfAboveTheSmallest =
        "2."
        "1019476964872256063855943749348741969203929128147736576356024258346866240287909022299572825431823730"
        "46875";
    const std::pair<std::string, float> cases[] = {
        {"1.0000000596046448", 0x1.000002p0f},
        {"975067.40625000001", 0x1.dc1b6ep19f},
        {"3.4028235677973366e38", std::numeric_limits<float>::max()},
        {"3.4028235677973368e38", kInfinity},
        {"-" + halfAboveOne, -1.0f},
        {halfAboveOne + std::string(900, '0') + "1", 0x1.000002p0f},
        {halfAboveNext, 0x1.000004p0f},
        {halfAboveNext.substr(0, 25) + "49", 0x1.000002p0f},
        {halfOfTheSmallest + "e-46", 0},
        {halfOfTheSmallest + "0001e-46", 0x1p-149f},
        {halfAboveTheSmallest + "e-45", 0x1p-148f},
        {halfAboveTheSmallest.substr(0, halfAboveTheSmallest.size() - 1) + "49e-45", 0x1p-149f},
        {"1e-45", 0x1p-149f},
        {"16777217", 16777216.0f},
        {"-16777219", -16777220.0f},
        {"0.1", 0.1f},
        // Each of these lies so near a point halfway between two floats that its nearest double is that
        // point.
        {"467060562223196e-16", 0x1.7e9db2p-5f},
        {"294403845746416e-23", 0x1.94a026p-29f},
        {"573254073885655e2", 0x1.97524ep55f},
    };
    std::size_t width = 0;
    for (const auto& [text, value] : cases)
        width = std::max(width, text.size());
    // Each text twice: alone on its line, where a short one may take a quicker way, and behind blanks as wide
    // as the longest text, so that the last line holds a whole value.
    std::string data;
    Values expected;
    for (const auto& [text, value] : cases) {
        data += text + "\n" + std::string(width - text.size(), ' ') + text + "\n";
        expected.emplace_back(value);
        expected.emplace_back(value);
    }
    for (const std::string& bytes : {data, Utf16Bytes(std::wstring(data.begin(), data.end()))}) {
        ScriptRun run(
            "rows = " + std::to_string(expected.size()) + " : width = " + std::to_string(width) + R"(
            Set channels = Root.ChannelGroups.Add("g").Channels
            Set parsed = channels.Add("parsed", eR32)
            Set taken = channels.Add("taken", eR32)
            For i = 1 To rows
                parsed.Values(i) = File.Formatter.ParseString(File.GetNextLine, eR32)
            Next
            File.Position = 0
            For i = 1 To rows
                taken.Values(i) = File.GetNextStringValue(eR32)
                File.SkipLine
            Next
            File.Position = 0
            channels.AddDirectAccessChannel File.GetStringBlock.Channels.Add("delimited", eR32)
            File.Position = 0
            Set fixed = File.GetFixedWidthBlock.Channels.Add("fixed", eR32)
            fixed.Formatter.CharacterCount = width
            channels.AddDirectAccessChannel fixed)",
            {.data = bytes});
        for (const std::wstring reader : {L"parsed", L"taken", L"delimited", L"fixed"})
            EXPECT_EQ(run.ValuesOf(reader), expected) << reader << " of " << bytes.size() << " bytes";
    }
}

// Reads each line of the data into a channel of each type, by the block (b0 to b8) and by GetNextStringValue
// (r0 to r8). A channel that the script fills can be of neither eI8 nor eByte.
const std::string kReadEveryWay = R"(
    types = Array(eI8, eByte, eI16, eI32, eI64, eR32, eR64, eString, eTime)
    channelTypes = types : channelTypes(0) = eI16 : channelTypes(1) = eI16
    Set group = Root.ChannelGroups.Add("g")
    Set block = File.GetStringBlock
    Dim read(8)
    For i = 0 To 8
        group.Channels.AddDirectAccessChannel block.Channels.Add("b" & i, types(i))
        Set read(i) = group.Channels.Add("r" & i, channelTypes(i))
    Next
    row = 1
    Do
        For i = 0 To 8 : read(i).Values(row) = File.GetNextStringValue(types(i)) : Next
        row = row + 1
    Loop While File.SkipLine)";

// An empty field has no value as a number or a time, quoted or not, and is the empty text; a quoted value is
// not trimmed, so blanks in quotes are a text. The no-value sign, quoted or not, has no value in every type:
// GetNextStringValue gives the empty text for it, as for an empty field. Every reader agrees: the string
// block on its fast path, on its general one and through the tokenizer, and GetNextStringValue in each type.
TEST(Text, AnEmptyFieldHasNoValueInEveryReader) {
    const struct {
        std::wstring field;  // Q stands for the string sign; the time's field has a date in place of 7
        bool trimmedOnly;    // the field is empty only once its blanks are trimmed
        Value number, text, time;
        bool noValueSign = false;
    } cases[] = {
        {L"", false, kNone, L"", kNone},
        {L"QQ", false, kNone, L"", kNone},
        {L"Q7Q", false, 7, L"7", Time{"2024-05-17T00:00:00.000000000"}},
        {L"Q Q", false, 0, L" ", kNone},
        {L"   ", true, kNone, L"", kNone},
        {L" QQ ", true, kNone, L"", kNone},
        {L"?", false, kNone, L"", kNone, true},
        {L"Q?Q", false, kNone, L"", kNone, true},
        {L" Q ? Q ", true, kNone, L"", kNone, true},
        {L"Q??Q", false, 0, L"??", kNone},
    };
    constexpr std::size_t kTypes = 9;
    // Delimiters and trim characters that take the scan's fast path, its general path, and the tokenizer.
    const std::pair<std::string, std::string> settings[] = {{";", ""}, {";", " "}, {";|!&~^", " "}};
    for (const auto& [delimiters, trim] : settings) {
        for (const char sign : {'"', '\''}) {
            std::wstring text;
            // By the block, and by GetNextStringValue.
            std::vector<Values> expected(kTypes), expectedRead(kTypes);
            for (const auto& c : cases) {
                if (c.trimmedOnly && trim.empty())
                    continue;
                std::wstring field = c.field;
                std::ranges::replace(field, L'Q', static_cast<wchar_t>(sign));
                for (std::size_t type = 0; type + 1 < kTypes; ++type) {
                    text += field + L";";
                    const bool isText = type + 2 == kTypes;
                    expected[type].push_back(!isText ? c.number : c.noValueSign ? kNone : c.text);
                    expectedRead[type].push_back(isText ? c.text : c.number);
                }
                if (const std::size_t seven = field.find(L'7'); seven != std::wstring::npos)
                    field.replace(seven, 1, L"20240517");
                text += field + L"\n";
                expected.back().push_back(c.time);
                expectedRead.back().push_back(c.time);
            }
            const std::string formatter = "With File.Formatter : .Delimiters = \"" + delimiters +
                                          "\" : .TrimCharacters = \"" + trim + "\" : .StringSign = \"" +
                                          (sign == '"' ? "\"\"" : "'") +
                                          "\" : .NoValueSign = \"?\" : .TimeFormat = \"YYYYMMDD\" : End With";
            for (const std::string& data : {std::string(text.begin(), text.end()), Utf16Bytes(text)}) {
                ScriptRun run(formatter + kReadEveryWay, {.data = data});
                for (std::size_t type = 0; type < kTypes; ++type) {
                    for (const char reader : {'b', 'r'})
                        EXPECT_EQ(run.ValuesOf(static_cast<wchar_t>(reader) + std::to_wstring(type)),
                                  reader == 'b' ? expected[type] : expectedRead[type])
                            << reader << type << " under '" << delimiters << "' and '" << trim << "' with "
                            << sign << " in " << data.size() << " bytes";
                }
            }
        }
    }
}

// A model of what the guide says a delimited line holds under the no-value sign "N/A", the string sign `"`
// and, where it is set, the trim character blank. A line of nothing but trim characters has no field; a line
// that ends behind a delimiter ends in an empty field, whatever field stands before it.
struct ModelField {
    bool isSign;
    std::wstring text;  // empty for an empty field, quoted (`""`) or not
};

struct ModelSettings {
    std::wstring delimiters;
    bool trimsBlanks;
};

// A quoted text is compared as it would be without its quotes: trimmed, and capitals as small letters.
bool IsModelSign(std::wstring text, bool trimsBlanks) {
    if (trimsBlanks) {
        text.erase(0, text.find_first_not_of(L' '));
        text.erase(text.find_last_not_of(L' ') + 1);
    }
    std::ranges::transform(text, text.begin(), [](wchar_t c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    return text == L"n/a";
}

// The generator closes every quote within its line.
std::vector<ModelField> ModelFields(std::wstring_view line, const ModelSettings& settings) {
    std::vector<ModelField> fields;
    const auto isDelimiter = [&](wchar_t c) { return settings.delimiters.find(c) != std::wstring::npos; };
    for (std::size_t at = 0;;) {
        while (settings.trimsBlanks && at < line.size() && line[at] == ' ')
            ++at;
        if (at == line.size()) {
            if (!fields.empty())
                fields.push_back({false, L""});
            return fields;
        }
        std::wstring text;
        if (line[at] == '"') {
            // Two signs in a row are one of the text; what follows the closing sign is dropped.
            for (++at; line[at] != '"' || (at + 1 < line.size() && line[at + 1] == '"'); ++at) {
                if (line[at] == '"')
                    ++at;
                text += line[at];
            }
            while (at < line.size() && !isDelimiter(line[at]))
                ++at;
        } else {
            for (; at < line.size() && !isDelimiter(line[at]); ++at)
                text += line[at];
            if (settings.trimsBlanks)
                text.erase(text.find_last_not_of(L' ') + 1);
        }
        fields.push_back({IsModelSign(text, settings.trimsBlanks), text});
        if (at == line.size())
            return fields;
        ++at;
    }
}

// As an integer: blanks, a sign and the decimal digits up to the first other character; 0 without digits.
std::int64_t ModelInteger(std::wstring_view text) {
    std::size_t at = text.find_first_not_of(L' ');
    const bool negative = at < text.size() && text[at] == '-';
    std::int64_t number = 0;
    for (at += negative ? 1 : 0; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        number = number * 10 + (text[at] - '0');
    return negative ? -number : number;
}

// A line of random fields among the empty one, the sign, the quoted sign, plain and quoted texts, damaged as
// lines come: a delimiter lost or added at the end, or the line cut short anywhere but within quotes.
std::wstring RandomLine(std::mt19937& random, const ModelSettings& settings, std::size_t maxFields) {
    const auto below = [&](std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
    };
    const auto pick = [&](std::initializer_list<const wchar_t*> texts) {
        return texts.begin()[below(texts.size())];
    };
    std::wstring line;
    std::vector<bool> inQuotes;  // each character's, but for the quotes' first
    std::vector<std::size_t> delimiters;
    const std::size_t count = below(maxFields + 1);
    for (std::size_t field = 0; field < count; ++field) {
        if (field > 0) {
            delimiters.push_back(line.size());
            line += settings.delimiters[below(settings.delimiters.size())];
            inQuotes.push_back(false);
        }
        const auto blanks = [&] { return std::wstring(settings.trimsBlanks ? below(3) : 0, L' '); };
        std::wstring text;
        bool quoted = false;
        switch (below(5)) {
        case 0:
            break;
        case 1:
            text = pick({L"N/A", L"n/a", L"N/a", L"n/A"});
            break;
        case 2:
            text = settings.trimsBlanks ? pick({L"\"N/a\"", L"\" n/a \"", L"\"N/A \""}) : L"\"N/a\"";
            quoted = true;
            break;
        case 3:
            text = pick({L"x", L"ab", L"12", L"-7", L"N/"});
            break;
        default:
            text = pick({L"\"q,r\"", L"\"5\"", L"\"\"", L"\"a\"\"b\"", L"\" x \"", L"\"N/\""});
            quoted = true;
        }
        const std::wstring before = blanks();
        line += before;
        inQuotes.resize(line.size(), false);
        line += text;
        inQuotes.push_back(false);
        inQuotes.resize(line.size(), quoted);
        line += blanks();
        inQuotes.resize(line.size(), false);
    }
    switch (below(8)) {
    case 0:
        line += settings.delimiters[0];
        break;
    case 1:
        if (!delimiters.empty())
            line.erase(delimiters[below(delimiters.size())], 1);
        break;
    case 2:
        for (std::size_t cut = below(line.size() + 1);; --cut) {
            if (cut == line.size() || !inQuotes[cut]) {
                line.resize(cut);
                break;
            }
        }
        break;
    }
    return line;
}

// One delimited file of a batch, and what each reader should give of it.
struct DelimitedFile {
    std::string data = {};
    ModelSettings settings;
    std::string noValueSign;                       // as a VBScript expression
    Notes reads = {};                              // each line by GetNextStringValue as eString, then as eI32
    std::vector<Values> texts = {}, numbers = {};  // the block's channels
};

// Adds to the file a line whose fields the model gives, as `channels` channels read it.
void ExpectLine(DelimitedFile& file, std::size_t channels, const std::vector<ModelField>& fields,
                std::size_t line) {
    std::string read[2];
    for (std::size_t c = 0; c <= channels; ++c) {
        const bool in = c < fields.size();
        const ModelField field = in ? fields[c] : ModelField{true, L""};
        const bool noNumber = field.isSign || field.text.empty();
        read[0] += !in ? "E" : field.isSign ? "[]" : "[" + standin::ToUtf8(field.text) + "]";
        read[1] += !in ? "E" : noNumber ? "N" : "[" + std::to_string(ModelInteger(field.text)) + "]";
        if (c == channels)
            continue;
        file.texts.resize(channels);
        file.numbers.resize(channels);
        file.texts[c].push_back(!in || field.isSign ? kNone : Value(field.text));
        file.numbers[c].push_back(!in || noNumber ? kNone : Value(ModelInteger(field.text)));
    }
    file.reads.insert(file.reads.begin() + static_cast<std::ptrdiff_t>(line), read[0]);
    file.reads.push_back(read[1]);
}

// Reads each file of the batch by GetNextStringValue, line by line as eString and then as eI32, and by two
// string blocks, of eString and of eI32, into group "gK", and checks every reader against the model.
void ExpectDelimitedBatch(const std::vector<DelimitedFile>& files, std::size_t channels) {
    const std::string procedures = R"(
        Function Shown(v)
            If IsEmpty(v) Then
                Shown = "E"
            ElseIf IsNull(v) Then
                Shown = "N"
            Else
                Shown = "[" & v & "]"
            End If
        End Function
        Sub ReadEveryWay(path, name, delimiters, trims, sign, channels)
            Dim f, types, names, k, i, line, group, block
            Set f = OpenFile(path)
            With f.Formatter : .Delimiters = delimiters : .TrimCharacters = trims : .NoValueSign = sign : End With
            types = Array(eString, eI32) : names = Array("text", "number")
            For k = 0 To 1
                f.Position = 0
                Do
                    line = ""
                    For i = 0 To channels : line = line & Shown(f.GetNextStringValue(types(k))) : Next
                    Note line
                Loop While f.SkipLine
            Next
            Set group = Root.ChannelGroups.Add(name)
            For k = 0 To 1
                f.Position = 0
                Set block = f.GetStringBlock
                For i = 0 To channels - 1
                    group.Channels.AddDirectAccessChannel block.Channels.Add(names(k) & i, types(k))
                Next
            Next
        End Sub)";
    const TempFolder folder;
    std::string body;
    Notes expected;
    for (std::size_t k = 0; k < files.size(); ++k) {
        const DelimitedFile& file = files[k];
        const std::wstring path = folder.Write(std::to_wstring(k) + L".txt", file.data);
        body += "ReadEveryWay \"" + standin::ToUtf8(path) + "\", \"g" + std::to_string(k) + "\", \"" +
                standin::ToUtf8(file.settings.delimiters) + "\", \"" +
                (file.settings.trimsBlanks ? " " : "") + "\", " + file.noValueSign + ", " +
                std::to_string(channels) + "\n";
        expected.insert(expected.end(), file.reads.begin(), file.reads.end());
    }
    ScriptRun run(body, {.globals = procedures});
    const Notes notes = run.Notes();
    ASSERT_EQ(notes.size(), expected.size());
    std::size_t note = 0;
    const standin::Tree tree = run.Tree();
    ASSERT_EQ(tree.groups.size(), files.size());
    for (std::size_t k = 0; k < files.size(); ++k) {
        const DelimitedFile& file = files[k];
        const std::string about =
            "file " + std::to_string(k) + " under '" + standin::ToUtf8(file.settings.delimiters) + "'" +
            (file.settings.trimsBlanks ? " trimming blanks" : "") + ": " + testing::PrintToString(file.data);
        const std::size_t lines = file.reads.size() / 2;
        for (std::size_t line = 0; line < file.reads.size(); ++line, ++note)
            EXPECT_EQ(notes[note], file.reads[line])
                << "GetNextStringValue of line " << line % lines + 1
                << (line < lines ? " as eString" : " as eI32") << " of " << about;
        for (std::size_t c = 0; c < 2 * channels; ++c) {
            const Values& values = tree.groups[k].channels[c].values;
            const Values& model = c < channels ? file.texts[c] : file.numbers[c - channels];
            ASSERT_EQ(values.size(), model.size()) << "channel " << c << " of " << about;
            for (std::size_t row = 0; row < values.size(); ++row)
                EXPECT_EQ(values[row], model[row]) << (c < channels ? "eString" : "eI32") << " channel "
                                                   << c % channels << ", line " << row + 1 << " of " << about;
        }
    }
}

// Under these, the string block takes its fast path, with and without trimming, and its general path.
const ModelSettings kDelimitedSettings[] = {{L",", false}, {L",", true}, {L",|!&~^", true}};

// An empty last field reads as an empty field wherever it stands, behind the no-value sign too, quoted or
// not, and a field is the sign as the guide says, in every reader: the string block on its fast path, its
// general path and through the tokenizer, and GetNextStringValue, as a text and as a number, in ANSI and
// UTF-16.
TEST(Text, EveryReaderGivesTheFieldsOfTheGuideUnderTheNoValueSign) {
    constexpr std::size_t kChannels = 3;
    constexpr std::size_t kLines = 40;
    std::mt19937 random(4107);
    std::vector<DelimitedFile> files;
    for (const ModelSettings& settings : kDelimitedSettings) {
        for (int round = 0; round < 4; ++round) {
            DelimitedFile file{.settings = settings, .noValueSign = "\"N/A\""};
            std::wstring text;
            for (std::size_t line = 0; line < kLines; ++line) {
                std::wstring fields = RandomLine(random, settings, kChannels + 1);
                // The last line may lose its line feed, and it would then be no line.
                while (line + 1 == kLines && fields.empty())
                    fields = RandomLine(random, settings, kChannels + 1);
                text += fields + L"\n";
                ExpectLine(file, kChannels, ModelFields(fields, settings), line);
            }
            if (round % 2 == 1)
                text.pop_back();
            for (const std::string& data : {std::string(text.begin(), text.end()), Utf16Bytes(text)}) {
                file.data = data;
                files.push_back(file);
            }
        }
    }
    ExpectDelimitedBatch(files, kChannels);
}

// A quoted field is the no-value sign when its text, a doubled string sign taken once, is the sign once it is
// trimmed as the same text unquoted would be, in every reader alike; the sign may hold the string sign. Each
// field stands on two lines, so that the block's fast path reads it on a line that does not end the data.
TEST(Text, AQuotedFieldIsTheNoValueSignByItsTextInEveryReader) {
    const struct Row {
        std::string sign;            // as a VBScript expression
        std::wstring field;          // as the file holds it
        bool isSign, isSignTrimmed;  // without trim characters, and with the blank trimmed
        std::wstring text;           // the field's text
    } rows[] = {
        {"Chr(34)", L"\"\"\"\"", true, true, L"\""},
        {"Chr(34)", L"\"\"\"\"\"\"", false, false, L"\"\""},
        {"Chr(34)", L"\"x\"\"\"", false, false, L"x\""},
        {"Chr(34)", L"\" \"\" \"", false, true, L" \" "},
        {"\"a\"\"b\"", L"\"a\"\"b\"", true, true, L"a\"b"},
        {"\"a\"\"b\"", L"\"A\"\"B\"", true, true, L"A\"B"},
        {"\"a\"\"b\"", L"a\"b", true, true, L"a\"b"},
        {"\"a\"\"b\"", L"\" a\"\"b \"", false, true, L" a\"b "},
        {"\"a\"\"b\"", L"\"a\"\"\"b\"", false, false, L"a\""},
        {"\"n/a\"", L"\"N/A\"", true, true, L"N/A"},
        {"\"n/a\"", L"\" n/a \"", false, true, L" n/a "},
        {"\"n/a\"", L"\"n/\"\"a\"", false, false, L"n/\"a"},
    };
    std::vector<DelimitedFile> files;
    for (const std::string sign : {"Chr(34)", "\"a\"\"b\"", "\"n/a\""}) {
        for (const ModelSettings& settings : kDelimitedSettings) {
            DelimitedFile file{.settings = settings, .noValueSign = sign};
            std::wstring text;
            std::size_t lines = 0;
            for (const Row& row : rows) {
                for (int twice = 0; twice < 2 && row.sign == sign; ++twice) {
                    text += row.field + L"\n";
                    const bool isSign = settings.trimsBlanks ? row.isSignTrimmed : row.isSign;
                    ExpectLine(file, 1, {{isSign, row.text}}, lines++);
                }
            }
            text += L"end";
            ExpectLine(file, 1, {{false, L"end"}}, lines);
            for (const std::string& data : {std::string(text.begin(), text.end()), Utf16Bytes(text)}) {
                file.data = data;
                files.push_back(file);
            }
        }
    }
    ExpectDelimitedBatch(files, 1);
}

TEST(Text, TimesFollowThePatternOfThePluginVersion) {
    struct Case {
        std::wstring version;
        std::string pattern, text, expected;
    };
    const Case cases[] = {
        {L"1.7", "DD.MM.YYYY h:mm:ss.fff", "1.2.2003 4:05:06.5", "2003-2-1 4:5:6.500"},
        {L"1.7", "YYYYMMDD", "20240229", "2024-2-29 0:0:0.0"},
        {L"1.7", "MM DD, YYYY", "02 01, 2003", "2003-2-1 0:0:0.0"},
        {L"1.4", "DD.MM.YY h:mm PP", "01.02.59 01:30 PM", "2059-2-1 13:30:0.0"},
        // The older format takes "PP" for a literal, which a text may leave out at its end.
        {L"1.3", "DD.MM.YY h:mm PP", "01.02.59 01:30", "59-2-1 1:30:0.0"},
        {L"1.3", "DD.MM.YY h:mm PP", "01.02.59 01:30 PM", "Null"},
    };
    for (const Case& c : cases) {
        ExpectOutcomes(kAnsi + "f.Delimiters = \";\" : f.TimeFormat = \"" + c.pattern + "\"",
                       {
                           {"Note Stamp(File.GetNextStringValue(eTime))", c.expected},
                           {"Note Stamp(f.ParseString(\"" + c.text + "\", eTime))", c.expected},
                       },
                       {.version = c.version, .data = c.text, .globals = kAt});
    }
}

// The second pass skips the texts: a skip that split a text in two would read a part of it as the number.
TEST(Text, QuotedTextsAreReadAndSkippedAsACsvWriterWroteThem) {
    Notes expected;
    for (const QuotedRecord& record : kQuotedRecords) {
        const std::string text(record.text.begin(), record.text.end());
        expected.push_back(std::to_string(record.first) + "|" + text + "|" + std::to_string(record.last));
    }
    for (const QuotedRecord& record : kQuotedRecords)
        expected.push_back(std::to_string(record.last));
    ScriptRun run(R"(
        File.Formatter.LineFeeds = vbCrLf : File.Formatter.Delimiters = ","
        Do
            a = File.GetNextStringValue(eI32) : t = File.GetNextStringValue(eString)
            Note a & "|" & t & "|" & File.GetNextStringValue(eI32)
        Loop While File.SkipLine
        File.Position = 0
        Do
            If File.SkipValue And File.SkipValue Then Note File.GetNextStringValue(eI32)
        Loop While File.SkipLine)",
                  {.data = std::string(kQuotedRecordsCsv)});
    EXPECT_EQ(run.Notes(), expected);
}

TEST(Text, LongFieldIsNotCut) {
    ScriptRun run("Note Len(File.GetNextStringValue(eString))", {.data = std::string(70000, 'x') + ";"});
    EXPECT_EQ(run.Notes(), Notes{"70000"});
}

TEST(Text, WithoutLineFeedsTheDataAreOneLine) {
    ScriptRun run(R"(File.Formatter.LineFeeds = "" : Note File.GetNextLine : Note File.SkipLine)",
                  {.data = "a\nb"});
    EXPECT_EQ(run.Notes(), (Notes{"a\nb", "False"}));
}

}  // namespace
}  // namespace liro::test
