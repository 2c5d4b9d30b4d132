/*
 * Checks how blocks of fixed-width text turn lines, or records of a set width in bytes, into
 * channel values. One group of cases runs a single script and compares its notes and values with
 * fixed expectations. The other builds many files, lets ReadBatch read them all in one script, and
 * has ExpectBatch compare sizes and values, either with the rows of a table or with Model, a
 * second and simpler reader written here. Both the batch script and the expectations go by file,
 * then by channel, and that order has to stay the same on both sides.
 */
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "BlockScript.h"

namespace liro::test {
namespace {

using namespace std::string_literals;

TEST(FixedWidthBlock, ServesEveryTypeFromAnsiAndUtf16) {
    // The fields overflow their types on purpose and are reduced to the type's width: 200 as eI8
    // is 200 - 256 = -56, 70000 as eI16 is 70000 - 65536 = 4464, and 256 as eByte is 0. A number
    // also ends at the first character that does not belong to it, so 12abc is 12, and blanks
    // alone are 0.
    const std::wstring lines =
        L"title\r\n"
        L" 200  -1 70000 65535-2147483648-1    9007199254740993 0,1 1.234,5 Z\xFCrich 01.02.2003\r\n"
        L"  -1 256    -1    -1      12abc  -9223372036854775808-1,5    1e-3        31.12.1999\r\n";
    // Copying the wide characters one by one into a std::string gives the ANSI bytes, as the
    // largest, 0xFC, fits one byte.
    for (const std::string& data : {std::string(lines.begin(), lines.end()), Utf16Bytes(lines)}) {
        // The settings at the end come after the block is made and its channels are published. If
        // the late LineFeeds reached the block, lines would break at each digit 1, and without its
        // trim characters the block would deliver the city with blanks around it.
        ScriptRun run = RunBlockScript(R"(
            File.Formatter.LineFeeds = vbCrLf
            File.Formatter.TrimCharacters = " "
            File.SkipLine
            Set block = File.GetFixedWidthBlock()
            types = Array(eI8, eByte, eI16, eU16, eI32, eU32, eI64, eR32, eR64, eString, eTime)
            widths = Array(4, 4, 6, 6, 11, 2, 20, 4, 8, 8, 10)
            For i = 0 To UBound(types)
                AddColumn block, "c" & types(i), types(i), widths(i)
            Next
            Publish block

            ' Symbols and the time format still reach the block; the other settings don't.
            With File.Formatter
                .DecimalPoint = ","
                .ThousandSeparator = "."
                .TimeFormat = "DD.MM.YYYY"
                .LineFeeds = "1"
                .TrimCharacters = ""
            End With)",
                                       {.data = data});
        ExpectValues(run, L"c1", {-56, -1});
        ExpectValues(run, L"c5", {255, 0});
        ExpectValues(run, L"c2", {4464, -1});
        ExpectValues(run, L"c6", {65535, 65535});
        ExpectValues(run, L"c3", {INT32_MIN, 12});
        ExpectValues(run, L"c7", {UINT32_MAX, 0});
        ExpectValues(run, L"c4", {9007199254740993, INT64_MIN});
        ExpectValues(run, L"c9", {0.1f, -1.5f});
        ExpectValues(run, L"c10", {1234.5, 0.001});
        ExpectValues(run, L"c23", {L"Z\xFCrich", L""});
        ExpectValues(run, L"c30",
                     {Time{"2003-02-01T00:00:00.000000000"}, Time{"1999-12-31T00:00:00.000000000"}});
    }
}

// A column that holds the sign as a number holds it as a value, and the host must get that value, not a gap.
TEST(FixedWidthBlock, TheNoValueSignReadsAsItsNumber) {
    for (const char* sign : {"n/a", "-999"}) {
        // The field n/a reads as 0, because it does not start with a number, and -999 stays -999,
        // whichever of the two is set as the sign.
        ScriptRun run = RunBlockScript(std::string(R"(
            File.Formatter.TrimCharacters = " "
            File.Formatter.NoValueSign = ")") +
                                           sign + R"("
            Set block = File.GetFixedWidthBlock()
            AddColumn block, "number", eR64, 4
            Publish block)",
                                       {.data = " n/a\n-999\n 1.5\n"});
        ExpectValues(run, L"number", {0, -999, 1.5});
    }
}

TEST(FixedWidthBlock, SamplesAndRaggedLinesFollowTheVersion) {
    // Column a takes three samples of two characters from each line and b starts behind them, at
    // the seventh character. Only the sample width tells the block to repeat a field within a
    // line.
    const char* const script = R"(
        Set block = File.GetFixedWidthBlock()
        AddColumn(block, "a", eI32, 2).Formatter.SampleWidth = 3
        AddColumn block, "b", eI32, 4
        On Error Resume Next
        block.Channels.Add "text", eString : NoteError
        block.Channels.Add "huge", 8 : NoteError
        Publish block)";
    // The lines get shorter from one to the next in different places: the second ends inside b,
    // the third after the first sample of a, and the fourth inside its third sample.
    const std::string data = "1112131000\n2122232\n31\n41424";
    ScriptRun clipping = RunBlockScript(script, {.version = L"1.5", .data = data});
    EXPECT_EQ(WithoutErrorTexts(clipping.Notes()), (Notes{"ok", "213"}));
    // From 1.5 on, a field that the line cuts reads as the part that is there, so the last line's
    // third sample is 4 and b's second value is 2. Samples behind the end of an inner line are 0,
    // which keeps the count at three a line. The last line does not reach b, so b has one value
    // fewer than there are lines.
    ExpectValues(clipping, L"a", {11, 12, 13, 21, 22, 23, 31, 0, 0, 41, 42, 4});
    ExpectValues(clipping, L"b", {1000, 2, 0});
    ExpectValues(clipping, L"text", {L"", L"", L""});

    ScriptRun older = RunBlockScript(script, {.version = L"1.4", .data = data});
    EXPECT_EQ(WithoutErrorTexts(older.Notes()), (Notes{"213", "213"}));
    // Version 1.4 gives 0 for a cut field, but counts it all the same, so both channels are as
    // long as in the newer version.
    ExpectValues(older, L"a", {11, 12, 13, 21, 22, 23, 31, 0, 0, 41, 42, 0});
    ExpectValues(older, L"b", {1000, 0, 0});
}

// Editors strip the blanks at the ends of lines, so a line may end inside its last values.
TEST(FixedWidthBlock, AValueStopsBeforeTheLineFeedThatEndsItsLine) {
    for (const std::wstring feed : {L"\n", L"\r\n"}) {
        // Texts that are all ASCII take another road than the others.
        for (const std::wstring first : {L"xy\xFC", L"xyz"}) {
            // The lines end inside b, behind c, behind a, inside b again, inside c and behind b.
            // The last line has no line feed and does not reach c, so c has five values where the
            // others have six.
            const std::wstring text = first + L"uv" + feed + L"abcdefg12" + feed + L"abc" + feed + L"abcdef" +
                                      feed + L"abcdefg1" + feed + L"lastlin";
            for (const std::string& data : {std::string(text.begin(), text.end()), Utf16Bytes(text)}) {
                SCOPED_TRACE(testing::Message() << feed.size() << " " << data.size());
                // The number of characters in the line feed is passed on as a script variable, and
                // with one character the script leaves the formatter as it is. If the CR of a CR
                // LF were taken as text, b would end in it on the first line.
                ScriptRun run = RunBlockScript("feed = " + std::to_string(feed.size()) + R"(
                    If feed = 2 Then File.Formatter.LineFeeds = vbCrLf
                    Set block = File.GetFixedWidthBlock()
                    AddColumn block, "a", eString, 3
                    AddColumn block, "b", eString, 4
                    AddColumn block, "c", eI32, 2
                    Publish block)",
                                               {.data = data});
                ExpectValues(run, L"a", {first, L"abc", L"abc", L"abc", L"abc", L"las"});
                ExpectValues(run, L"b", {L"uv", L"defg", L"", L"def", L"defg", L"tlin"});
                ExpectValues(run, L"c", {0, 12, 0, 0, 1});
            }
        }
    }
}

// How one file of a batch is read: its line feeds, its character format, the block's limits and its channels.
struct Layout {
    // Columns lie side by side in the order of the list, each taking characters * samples
    // characters of the line. There are no gaps, so a change to one moves all that follow it.
    struct Column {
        std::string type;  // eI32, eR64, eString or eTime
        std::uint32_t characters;
        std::uint32_t samples;
    };
    std::string lineFeeds = "\n";  // of LF, CR and semicolons
    // eMBCS, or nothing for ANSI or, behind its byte-order mark, UTF-16
    std::string characterFormat = {};
    std::uint64_t blockLength = 0;  // 0 leaves it at all lines
    std::uint32_t blockWidth = 0;   // in bytes; 0 leaves the lines to the line feeds
    std::vector<Column> columns = {};
};

// Reads file k of the batch into group "gK": the script notes each channel's Size, and the host pulls the
// values.
ScriptRun ReadBatch(const TempFolder& folder, const std::vector<std::pair<Layout, std::string>>& files) {
    // The columns come as one flat array with three entries for each: type, characters and
    // samples. The sizes are noted channel by channel, which is the order in which ExpectBatch
    // puts its own list together.
    const std::string procedures = R"(
        Sub ReadFixed(path, name, feeds, format, lines, width, columns)
            Dim f, block, group, c, i
            Set f = OpenFile(path)
            f.Formatter.LineFeeds = feeds
            f.Formatter.TrimCharacters = " "
            f.Formatter.TimeFormat = "DD.MM.YYYY"
            If format = "eMBCS" Then f.Formatter.CharacterFormat = eMBCS
            Set block = f.GetFixedWidthBlock()
            If lines > 0 Then block.BlockLength = lines
            If width > 0 Then block.BlockWidth = width
            Set group = Root.ChannelGroups.Add(name)
            For i = 0 To UBound(columns) Step 3
                Set c = block.Channels.Add("c" & (i / 3), columns(i))
                c.Formatter.CharacterCount = columns(i + 1)
                c.Formatter.SampleWidth = columns(i + 2)
                group.Channels.AddDirectAccessChannel c
                Note c.Size
            Next
        End Sub)";
    // Builds a script expression, since a line break cannot stand inside a quoted text of the
    // script: CR LF becomes "" & vbCr & vbLf. Any character other than CR and LF comes out as a
    // semicolon.
    const auto feedsOf = [](const std::string& feeds) {
        std::string expression = "\"\"";
        for (const char character : feeds)
            expression += character == '\n' ? " & vbLf" : character == '\r' ? " & vbCr" : " & \";\"";
        return expression;
    };
    std::string body;
    for (std::size_t k = 0; k < files.size(); ++k) {
        const auto& [layout, bytes] = files[k];
        const std::string number = std::to_string(k);
        const std::wstring path = folder.Write(std::wstring(number.begin(), number.end()) + L".txt", bytes);
        std::string columns;
        // One column of three samples with four characters each becomes "eI32, 4, 3". The type
        // stays a name, which the script turns into its constant.
        for (const auto& [type, characters, samples] : layout.columns)
            columns += (columns.empty() ? "" : ", ") + type + ", " + std::to_string(characters) + ", " +
                       std::to_string(samples);
        body += "ReadFixed \"" + std::string(path.begin(), path.end()) + "\", \"g" + number + "\", " +
                feedsOf(layout.lineFeeds) + ", \"" + layout.characterFormat + "\", " +
                std::to_string(layout.blockLength) + ", " + std::to_string(layout.blockWidth) + ", Array(" +
                columns + ")\n";
    }
    // The values are pulled after the script has run, so the folder has to outlive the returned
    // run. Callers create it first for that reason.
    return ScriptRun(body, {.globals = procedures});
}

// How a file holds its characters.
enum class Characters { kAnsi, kUtf16, kMultibyte };

// Two characters of code page 932, with their bytes there.
const std::pair<wchar_t, std::string> kTwoByteCharacters[] = {{L'\x65E5', "\x93\xFA"},
                                                              {L'\x672C', "\x96\x7B"}};

// UTF-16 text gets its byte-order mark in front, which a caller that appends to existing bytes has
// to cut off again. For the other kinds, a character takes one byte unless the table above has it.
// ANSI text must therefore hold none of the table's characters.
std::string Encode(std::wstring_view text, Characters kind) {
    if (kind == Characters::kUtf16)
        return Utf16Bytes(text);
    std::string bytes;
    for (const wchar_t character : text) {
        const auto twoByte =
            std::ranges::find(kTwoByteCharacters, character, &std::pair<wchar_t, std::string>::first);
        bytes += twoByte == std::end(kTwoByteCharacters) ? std::string(1, static_cast<char>(character))
                                                         : twoByte->second;
    }
    return bytes;
}

// The characters of bytes that follow the byte-order mark; half a UTF-16 character at the end is none.
std::wstring Decode(std::string_view bytes, Characters kind) {
    std::wstring text;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        // The detour by an unsigned byte keeps codes from 0x80 on positive, so 0x93 becomes 0x0093
        // and the two halves of a UTF-16 character can be joined by an or: E5 65 gives 0x65E5.
        const auto byte = [&](std::size_t i) {
            return static_cast<wchar_t>(static_cast<std::uint8_t>(bytes[i]));
        };
        const auto twoByte = std::ranges::find_if(kTwoByteCharacters, [&](const auto& pair) {
            return kind == Characters::kMultibyte && bytes.substr(at, 2) == pair.second;
        });
        if (kind == Characters::kUtf16) {
            if (at + 1 < bytes.size())
                text += static_cast<wchar_t>(byte(at) | byte(at + 1) << 8);
            ++at;
        } else if (twoByte != std::end(kTwoByteCharacters)) {
            text += twoByte->first;
            ++at;
        } else {
            text += byte(at);
        }
    }
    return text;
}

// The length of what Utf16Bytes puts in front of the text. Only UTF-16 has a mark here.
std::size_t MarkSize(Characters kind) {
    return kind == Characters::kUtf16 ? 2 : 0;
}

// What a batch should give: each channel's values, from the text of the file as characters.
struct Expected {
    std::vector<Values> channels;
};

// A value whose text the model does not read: a time cut short.
const Value kUnknown = Time{"?"};

// Blanks count as data here. A last line of eight blanks therefore stays in the block and gives a
// value for each whole field in it, while a line of CR alone is dropped.
bool HoldsData(std::wstring_view text) {
    return text.find_first_not_of(L"\r\n") != std::wstring_view::npos;
}

// The lines of the block, each without its line feed, up to the last that has a character other than CR or
// LF.
std::vector<std::wstring> ModelLines(const std::string& file, Characters kind, const Layout& layout) {
    // The mark is cut off before anything is measured, so record widths count from the first
    // character.
    const std::string_view bytes = std::string_view(file).substr(MarkSize(kind));
    std::vector<std::wstring> lines;
    // Records are cut as bytes and decoded one by one, so line ends stay in their text and a
    // record of two-byte characters comes out shorter in characters. The last piece may be shorter
    // than the width.
    if (layout.blockWidth != 0) {
        for (std::size_t at = 0;
             at < bytes.size() && (layout.blockLength == 0 || lines.size() < layout.blockLength);
             at += layout.blockWidth)
            lines.push_back(Decode(bytes.substr(at, layout.blockWidth), kind));
    } else {
        const std::wstring text = Decode(bytes, kind);
        const std::wstring lineFeeds(layout.lineFeeds.begin(), layout.lineFeeds.end());
        for (std::size_t from = 0;;) {
            const std::size_t at = text.find(lineFeeds, from);
            lines.push_back(text.substr(from, at == std::wstring::npos ? std::wstring::npos : at - from));
            // A blockLength of 0 never equals the size, which is at least 1 here, so the one
            // comparison covers both the set limit and none.
            if (at == std::wstring::npos || lines.size() == layout.blockLength)
                break;
            from = at + lineFeeds.size();
        }
    }
    // Dropping the empty lines comes after the limit. With a length of 3 and an empty third line,
    // two lines remain, and the fourth is not fetched in its place even if it holds data.
    while (!lines.empty() && !HoldsData(lines.back()))
        lines.pop_back();
    return lines;
}

// A number as the C language reads the start of a text: white space, a sign, digits.
std::int64_t LeadingInteger(const std::wstring& text) {
    // If the text is empty or all white space, at is npos, the loop does not start, and the number
    // is 0. Anything behind the digits ends it, so "12\r" gives 12.
    std::size_t at = text.find_first_not_of(L" \t\n\v\f\r");
    std::int64_t number = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        number = number * 10 + (text[at] - '0');
    return number;
}

// Expects the field without blanks at its ends, as Model passes it. An eR64 field must give a
// double and not an integer, so that the value has the type that the host delivers.
Value ModelValue(const std::string& type, const std::wstring& field) {
    if (type == "eString")
        return field;
    if (type == "eR64")
        return static_cast<double>(LeadingInteger(field));
    if (type != "eTime")
        return LeadingInteger(field);
    // An empty time is a gap, whereas an empty number is 0 and an empty text is an empty string.
    if (field.empty())
        return kNone;
    const std::wstring_view digits = L"0123456789";
    // Checks the shape DD.MM.YYYY, with dots at 2 and 5. A field that is too short or has a
    // different character in one of these places is not modelled, and kUnknown makes Matches
    // accept whatever the host gives for it.
    for (std::size_t at = 0; at < 10; ++at) {
        const bool isDot = at == 2 || at == 5;
        if (at >= field.size() ||
            (isDot ? field[at] != '.' : digits.find(field[at]) == std::wstring_view::npos))
            return kUnknown;
    }
    const std::string date(field.begin(), field.end());
    // Puts the parts into the order of the time's text: 01.02.2003 becomes 2003-02-01.
    return Time{date.substr(6, 4) + "-" + date.substr(3, 2) + "-" + date.substr(0, 2) +
                "T00:00:00.000000000"};
}

// Every line but the last that holds data gives all its fields. The last gives those that it reaches, but for
// one that it reaches only in part with nothing but blanks, CR and LF.
Expected Model(const std::string& file, Characters kind, const Layout& layout) {
    // Works field by field with plain substrings, without windows or shared passes, so that a
    // mistake in those cannot hide in the expectation as well.
    const std::vector<std::wstring> lines = ModelLines(file, kind, layout);
    Expected expected;
    std::uint64_t column = 0;
    for (const auto& [type, characters, samples] : layout.columns) {
        Values values;
        for (std::size_t line = 0; line < lines.size(); ++line) {
            const std::wstring& text = lines[line];
            // The samples of one line stand next to each other, so the channel's values run along
            // the line first and then down the lines.
            for (std::uint64_t at = column; at < column + samples * characters; at += characters) {
                const std::wstring field = at < text.size() ? text.substr(at, characters) : L"";
                // A whole field counts as reached even if it is all blank; a part of one needs at
                // least one other character. With fields of four, "   4   5  " reaches two, as the
                // third has only two blanks.
                const bool reached =
                    field.size() == characters || field.find_first_not_of(L" \r\n") != std::wstring::npos;
                // Only the last line may stop early. On the lines before it, a missing field still
                // adds a value, or those behind it would move up.
                if (line + 1 == lines.size() && !reached)
                    break;
                const std::size_t first = field.find_first_not_of(' ');
                // Only blanks are trimmed, as the batch script sets just these as trim characters.
                // A CR that was read as part of the line stays in a text.
                values.push_back(
                    ModelValue(type, first == std::wstring::npos
                                         ? L""
                                         : field.substr(first, field.find_last_not_of(' ') + 1 - first)));
            }
        }
        expected.channels.push_back(std::move(values));
        column += characters * samples;
    }
    return expected;
}

// The two sides are not alike: kUnknown matches anything only when it stands among the expected
// values. The number of values has to agree in any case.
bool Matches(const Values& actual, const Values& expected) {
    return std::ranges::equal(actual, expected,
                              [](const Value& a, const Value& b) { return b == kUnknown || a == b; });
}

// Each channel of a batch, as the script counts it and as the host gets it, in any window.
void ExpectBatch(ScriptRun& run, const std::vector<Expected>& expected,
                 const std::vector<std::string>& about) {
    // Lists the sizes file by file and channel by channel, as the batch script notes them. A wrong
    // count is thus seen even before any value is pulled.
    Notes sizes;
    for (const Expected& file : expected) {
        for (const Values& values : file.channels)
            sizes.push_back(std::to_string(values.size()));
    }
    EXPECT_EQ(run.Notes(), sizes);
    // A window of two rows is smaller than many of the channels and does not line up with one or
    // three samples a line.
    for (const std::uint32_t window : {standin::kWindow, 2u}) {
        const standin::Tree tree = run.Tree({.window = window});
        // The counts are asserted before the groups and channels are indexed, since a missing one
        // would otherwise be read beyond the end.
        ASSERT_EQ(tree.groups.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            const auto& channels = tree.groups[k].channels;
            ASSERT_EQ(channels.size(), expected[k].channels.size()) << about[k];
            for (std::size_t c = 0; c < channels.size(); ++c)
                EXPECT_PRED2(Matches, channels[c].values, expected[k].channels[c])
                    << about[k] << ", channel " << c << ", by " << window;
        }
    }
}

// The expected values have one list per column of the layout, in the same order. An empty list
// stands for a channel without values.
struct Row {
    std::string about;
    Layout layout;
    std::string data;
    std::vector<Values> expected;
};

// Reads all rows of a table in one script run, so a fault in one row's script would stop the rows
// behind it as well. The text in about is what tells the rows apart in a message.
void ExpectRows(const std::vector<Row>& rows) {
    // Declared before the run, so that it is destroyed after it and the files are there while the
    // values are pulled.
    const TempFolder folder;
    std::vector<std::pair<Layout, std::string>> files;
    std::vector<Expected> expected;
    std::vector<std::string> about;
    for (const auto& row : rows) {
        files.emplace_back(row.layout, row.data);
        expected.push_back({row.expected});
        about.push_back(row.about);
    }
    ScriptRun run = ReadBatch(folder, files);
    ExpectBatch(run, expected, about);
}

// The last line that holds data gives the values that it holds, and no more, however the file ends.
TEST(FixedWidthBlock, TheLastLineGivesTheValuesThatItHolds) {
    // Three samples of four characters make lines of twelve, so the usual second line with two
    // numbers ends exactly at a field's border and the third field is untouched.
    const Layout threeOfFour{.columns = {{"eI32", 4, 3}}};
    const Layout asText{.columns = {{"eString", 2, 2}, {"eR64", 3, 1}}};
    const Layout times{.columns = {{"eTime", 10, 2}}};
    // The length of 4 is less than the ten records in the data, which ends without a line feed;
    // the records behind the fourth must not show.
    const Layout records{.blockLength = 4, .blockWidth = 3, .columns = {{"eI32", 3, 1}}};
    const Time first{"2003-02-01T00:00:00.000000000"}, second{"2003-02-02T00:00:00.000000000"};
    // Where a short line lies inside, its missing fields are filled: 4, 0, 0, then three zeros for
    // the empty line. The blank last line has eight characters, so two whole fields read as 0 and
    // the third gives nothing. In the "block width" row, the third record holds only CR and LF and
    // is dropped. The UTF-16 records are six bytes wide, as a width counts bytes and each
    // character takes two.
    ExpectRows({
        {"final line feed", threeOfFour, "   1   2   3\n   4   5\n", {{1, 2, 3, 4, 5}}},
        {"no final line feed", threeOfFour, "   1   2   3\n   4   5", {{1, 2, 3, 4, 5}}},
        {"empty lines behind", threeOfFour, "   1   2   3\n   4   5\n\n\n", {{1, 2, 3, 4, 5}}},
        {"CR LF as line feed",
         {.lineFeeds = "\r\n", .columns = threeOfFour.columns},
         "   1   2   3\r\n   4   5\r\n\r\n",
         {{1, 2, 3, 4, 5}}},
        {"CR LF read by LF", threeOfFour, "   1   2   3\r\n   4   5\r\n\r\n", {{1, 2, 3, 4, 5}}},
        {"short field, CR LF",
         {.lineFeeds = "\r\n", .columns = threeOfFour.columns},
         "   4   5  6\r\n",
         {{4, 5, 6}}},
        {"short field, CR LF read by LF", threeOfFour, "   4   5  6\r\n", {{4, 5, 6}}},
        {"short fields of the default width",
         {.columns = {{"eR64", 10, 1}}},
         "1.5\n2.5\n3.5\n",
         {{1.5, 2.5, 3.5}}},
        {"blanks behind the last field", threeOfFour, "   1   2   3\n   4   5  \n", {{1, 2, 3, 4, 5}}},
        {"another line feed",
         {.lineFeeds = ";", .characterFormat = "eMBCS", .columns = threeOfFour.columns},
         "   1   2   3;   4   5;;",
         {{1, 2, 3, 4, 5}}},
        {"short line inside",
         threeOfFour,
         "   1   2   3\n   4\n\n   7   8\n",
         {{1, 2, 3, 4, 0, 0, 0, 0, 0, 7, 8}}},
        {"blank last line", threeOfFour, "   1   2   3\n        \n", {{1, 2, 3, 0, 0}}},
        {"block length",
         {.blockLength = 3, .columns = threeOfFour.columns},
         "   1   2   3\n   4   5\n\n   7   8   9\n",
         {{1, 2, 3, 4, 5}}},
        {"block width",
         {.blockWidth = 12, .columns = threeOfFour.columns},
         "   1   2   3   4   5   6\r\n\r\n",
         {{1, 2, 3, 4, 5, 6}}},
        {"block width, short field",
         {.blockWidth = 12, .columns = threeOfFour.columns},
         "   1   2   3   4  5",
         {{1, 2, 3, 4, 5}}},
        {"records", records, "  1  2  3  4  5  6  7  8  9 10", {{1, 2, 3, 4}}},
        {"multibyte records",
         {.characterFormat = "eMBCS", .blockLength = 4, .blockWidth = 3, .columns = records.columns},
         "  1  2  3  4  5  6  7  8  9 10",
         {{1, 2, 3, 4}}},
        {"UTF-16 records",
         {.blockLength = 4, .blockWidth = 6, .columns = records.columns},
         Utf16Bytes(L"  1  2  3  4  5  6  7  8  9 10"),
         {{1, 2, 3, 4}}},
        {"UTF-16", threeOfFour, Utf16Bytes(L"   1   2   3\n   4   5\n"), {{1, 2, 3, 4, 5}}},
        {"multibyte",
         {.characterFormat = "eMBCS", .columns = threeOfFour.columns},
         "   1   2   3\n   4   5\n\n",
         {{1, 2, 3, 4, 5}}},
        {"texts", asText, "abcd1.5\nef\n", {{L"ab", L"cd", L"ef"}, {1.5}}},
        {"short text", asText, "abcd1.5\nabc\n", {{L"ab", L"cd", L"ab", L"c"}, {1.5}}},
        {"times", times, "01.02.200302.02.2003\n01.02.2003\n", {{first, second, first}}},
        {"nothing but line feeds", threeOfFour, "\n\r\n\n", {{}}},
    });
}

// A field that the last line reaches only in part gives no value when that part holds nothing but blanks,
// trim characters, CR and LF; a whole field of them reads as on any other line, and a part that holds a digit
// reads as its number.
TEST(FixedWidthBlock, TrimCharactersInAFieldThatTheLastLineCutsAreNoData) {
    // Each text follows a full line. The part " * " has three of the four characters and gives
    // nothing, but "  * " fills its field and reads as 0. In "*6" the trim character is skipped
    // and the digit makes it a value.
    const std::pair<std::string, Values> cases[] = {
        {"   4   5 * ", {1, 2, 3, 4, 5}},   {"   4   5 *\r\n\n", {1, 2, 3, 4, 5}},
        {"   4   5 *", {1, 2, 3, 4, 5}},    {"   4   5  * ", {1, 2, 3, 4, 5, 0}},
        {"   4   5*6", {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& [last, expected] : cases) {
        ScriptRun run = RunBlockScript(R"(
            File.Formatter.TrimCharacters = "*"
            Set block = File.GetFixedWidthBlock()
            AddColumn(block, "n", eI32, 4).Formatter.SampleWidth = 3
            Publish block)",
                                       {.data = "   1   2   3\n" + last});
        SCOPED_TRACE(last);
        ExpectValues(run, L"n", expected);
    }
}

// Under a code page of two-byte characters, a width in bytes holds fewer characters.
TEST(CodePage932, TheLastFixedWidthLineGivesTheValuesThatItHolds) {
    // Four characters of two bytes fill a record of eight bytes, although its layout asks for four
    // texts of two characters. Such a record has characters for two of them.
    const std::string text = Encode(L"\x65E5\x672C\x65E5\x672C", Characters::kMultibyte);
    const Values two = {L"\x65E5\x672C", L"\x65E5\x672C"};
    const Layout records{.characterFormat = "eMBCS", .blockWidth = 8, .columns = {{"eString", 2, 4}}};
    // As the last line, the record gives just its two texts. With a further record behind it, it
    // is an inner line and gives two empty texts as well. The half record then adds ab and a
    // single character, which is a field reached in part.
    ExpectRows({
        {"a record", records, text, {two}},
        {"a record and a line end", records, text + "\r\n", {two}},
        {"a record and its half",
         records,
         text + Encode(L"ab\x65E5", Characters::kMultibyte),
         {{two[0], two[1], L"", L"", L"ab", L"\x65E5"}}},
        {"a line", {.characterFormat = "eMBCS", .columns = records.columns}, text + "\r\n", {two}},
    });
}

// Random layouts and files, some of them damaged as files are: cut short anywhere, a line feed added or lost.
// Each file is read beside the same file with one more line behind its last that holds data, which must give
// the same values and more.
void ExpectEveryPathToCountAndReadTheLinesThatHoldData(std::uint32_t seed, bool twoByteMultibyte) {
    // The fixed seed gives the same files on each run. Every draw takes from this one generator,
    // so adding, removing or moving a draw changes all the files that follow.
    std::mt19937 random(seed);
    // Gives a number from 0 to bound - 1. The bound must be at least 1, because 0 - 1 would wrap
    // around to the largest size.
    const auto below = [&](std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
    };
    const TempFolder folder;
    // The three lists grow together, two entries for each turn: the file itself at an even index
    // and its longer twin right behind it. The comparison at the end relies on that.
    std::vector<std::pair<Layout, std::string>> files;
    std::vector<Expected> expected;
    std::vector<std::string> about;
    for (int k = 0; k < 300; ++k) {
        Layout layout;
        const char* const types[] = {"eI32", "eR64", "eString", "eTime"};
        std::size_t lineLength = 0;
        for (std::size_t c = 0, count = 1 + below(3); c < count; ++c) {
            const std::string type = types[below(4)];
            // A time always gets ten characters, the length of its format; other columns get one
            // to four, and each has up to three samples.
            layout.columns.push_back({type, static_cast<std::uint32_t>(type == "eTime" ? 10 : 1 + below(4)),
                                      static_cast<std::uint32_t>(1 + below(3))});
            lineLength += layout.columns.back().characters * layout.columns.back().samples;
        }
        // How lines end in the file, and what the block takes as their end.
        const std::size_t ends = below(5);
        // Case 2 ends its lines with CR LF but has the block split at LF, so a CR stays at the end
        // of each line's text. Case 4 also writes CR LF, but there the block goes by width and the
        // line end is the tail of each record.
        const std::string lineEnd = ends == 0 ? "\n" : ends == 3 ? ";" : "\r\n";
        layout.lineFeeds = ends == 1 ? "\r\n" : ends == 3 ? ";" : "\n";
        const bool byWidth = ends == 4;
        const auto kind = static_cast<Characters>(below(3));
        layout.characterFormat = kind == Characters::kMultibyte ? "eMBCS" : "";
        // A quarter of the files get a limit of one to six lines. It may lie before, at or behind
        // the last line that holds data.
        if (below(4) == 0)
            layout.blockLength = 1 + below(6);
        const bool twoByte =
            kind == Characters::kUtf16 || (kind == Characters::kMultibyte && twoByteMultibyte);
        // A record of two-byte characters must not run into the next, so only the last has them.
        const bool twoByteInLastLineOnly = byWidth && kind == Characters::kMultibyte;

        // Makes one line of exactly lineLength characters with each field aligned to the right.
        // With full set, every field holds something; otherwise about one number or time in six is
        // left blank, and texts may be shorter or empty.
        const auto fieldsOfLine = [&](bool full, bool mayHaveTwoByte) {
            std::wstring fields;
            for (const auto& column : layout.columns) {
                for (std::uint32_t sample = 0; sample < column.samples; ++sample) {
                    std::wstring field;
                    if (column.type == "eTime") {
                        // The days run from 01 to 09 and from 11 to 19, all of which exist in
                        // February.
                        if (full || below(6) != 0)
                            field =
                                (below(2) == 0 ? L"0" : L"1") + std::to_wstring(1 + below(9)) + L".02.2003";
                    } else if (column.type == "eString") {
                        // The digit in the plain alphabet lets a text look like a number.
                        const std::wstring letters = mayHaveTwoByte ? L"ab\x65E5\x672C" : L"ab7";
                        for (std::size_t n = full ? column.characters : below(column.characters + 1);
                             n-- > 0;)
                            field += letters[below(letters.size())];
                    } else if (full || below(6) != 0) {
                        field = std::to_wstring(below(10'000));
                    }
                    // A number may have more digits than its column has characters, so 1234 in a
                    // column of two becomes 12. Without this the padding below would be computed
                    // from a negative difference and wrap around.
                    field.resize(std::min<std::size_t>(field.size(), column.characters));
                    fields += std::wstring(column.characters - field.size(), ' ') + field;
                }
            }
            return fields;
        };
        const std::wstring lineEndText(lineEnd.begin(), lineEnd.end());
        std::wstring text;
        const std::size_t lines = below(6);
        for (std::size_t line = 0; line < lines; ++line) {
            const bool isLast = line + 1 == lines;
            std::wstring fields = fieldsOfLine(false, twoByte && (!twoByteInLastLineOnly || isLast));
            // Cuts the last line anywhere, from empty to whole. The bound keeps it from growing,
            // which would add null characters.
            if (isLast)
                fields.resize(below(lineLength + 1));
            // Replaces two-byte characters from the left until the encoded line fits the bytes of
            // one record. The loop ends because a line of one-byte characters takes at most
            // lineLength bytes.
            for (std::size_t at = 0; twoByteInLastLineOnly && Encode(fields, kind).size() > lineLength;
                 ++at) {
                if (fields[at] > 0x7F)
                    fields[at] = 'a';
            }
            text += fields + (!isLast || below(2) == 0 ? lineEndText : L"");
        }
        // Up to three empty lines go behind the text. Some end in a bare LF, whatever the file
        // uses elsewhere, so line ends are mixed.
        for (std::size_t empty = below(4); empty-- > 0 && !text.empty();)
            text += below(3) == 0 ? L"\n" : lineEndText;
        // 0 leaves the file whole, 1 cuts it, 2 inserts an LF and 3 removes one. With two-byte
        // characters in records only the first two are drawn: an added or lost byte would shift
        // the last record, and one of its characters could lie across a border.
        const std::size_t damage = twoByteInLastLineOnly && twoByte ? below(2) : below(4);
        if (damage == 1 && !text.empty())
            text.resize(below(text.size()));
        if (damage == 2)
            text.insert(below(text.size() + 1), L"\n");
        // Looks for an LF from a random place on. If there is none behind that place, the file
        // stays as it is.
        if (const std::size_t lost = text.find('\n', below(text.size() + 1));
            damage == 3 && lost != std::string::npos) {
            // The whole CR LF, or its LF alone.
            const bool pair = lost > 0 && text[lost - 1] == '\r' && below(2) == 0;
            text.erase(pair ? lost - 1 : lost, pair ? 2 : 1);
        }

        const std::size_t unit = kind == Characters::kUtf16 ? 2 : 1;
        // Covers the line end too, so that undamaged records start where the lines do. For UTF-16,
        // both parts count double.
        if (byWidth)
            layout.blockWidth = static_cast<std::uint32_t>((lineLength + lineEnd.size()) * unit);
        std::string bytes = Encode(text, kind);
        // Half a character at the end is none.
        if (kind == Characters::kUtf16 && damage == 1 && below(2) == 0 && !text.empty())
            bytes.pop_back();

        // The same lines up to the last that holds data, and one more.
        Layout longer = layout;
        if (layout.blockLength != 0)
            longer.blockLength = layout.blockLength + 1;
        const std::vector<std::wstring> dataLines = ModelLines(bytes, kind, layout);
        // Every field of the added line is filled, so it holds data in all columns. That turns the
        // former last line into an inner one, whose unreached fields now have to give values.
        const std::wstring another = fieldsOfLine(true, false);
        std::string longerBytes;
        if (byWidth) {
            // Where the last record that holds data begins. If there is none, the subtraction
            // leaves 0 records and this is just the end of the mark.
            const std::size_t lastStart =
                MarkSize(kind) +
                (dataLines.size() - std::min<std::size_t>(dataLines.size(), 1)) * layout.blockWidth;
            // The bytes that the last record really has: a whole width, or what is left of the
            // file. Rounding down to whole units drops half a UTF-16 character, which would
            // otherwise shift all that is appended.
            const std::size_t lastBytes =
                std::min<std::size_t>(bytes.size() - std::min(bytes.size(), lastStart), layout.blockWidth) /
                unit * unit;
            // Keeps the file up to the end of that record, fills it up with blanks to the full
            // width and appends the new line. The blanks are needed to make the new line start at
            // a record's border. Encode puts a second mark in front of the added part, and the
            // final substr removes it.
            longerBytes =
                bytes.substr(0, dataLines.empty() ? MarkSize(kind) : lastStart + lastBytes) +
                Encode(std::wstring(dataLines.empty() ? 0 : (layout.blockWidth - lastBytes) / unit, ' ') +
                           another + lineEndText,
                       kind)
                    .substr(MarkSize(kind));
        } else {
            std::wstring longerText;
            const std::wstring lineFeeds(layout.lineFeeds.begin(), layout.lineFeeds.end());
            // Joins the lines with the line feed that the block goes by, and not with the one in
            // the file. A CR that the block sees as text is still in line and so survives.
            for (const std::wstring& line : dataLines)
                longerText += line + lineFeeds;
            longerBytes = Encode(longerText + another, kind);
        }

        const std::string name = "file " + std::to_string(k) + ": " + testing::PrintToString(bytes);
        // The model has to see the bytes before they are moved into the list below.
        expected.push_back(Model(bytes, kind, layout));
        about.push_back(name);
        files.emplace_back(layout, std::move(bytes));
        expected.push_back(Model(longerBytes, kind, longer));
        about.push_back(name + " with one more line");
        files.emplace_back(std::move(longer), std::move(longerBytes));
    }
    ScriptRun run = ReadBatch(folder, files);
    // First each file is checked against the model, the longer twins included.
    ExpectBatch(run, expected, about);
    const standin::Tree tree = run.Tree();
    // Then each file is checked against its twin, without the model. This covers the times that
    // the model leaves open, which here must at least read the same in both.
    for (std::size_t k = 0; k + 1 < tree.groups.size(); k += 2) {
        for (std::size_t c = 0; c < tree.groups[k].channels.size(); ++c) {
            const Values& values = tree.groups[k].channels[c].values;
            const Values& more = tree.groups[k + 1].channels[c].values;
            // The sizes are compared first, because std::equal with three iterators would read
            // beyond the end of a shorter second list.
            EXPECT_TRUE(values.size() <= more.size() &&
                        std::equal(values.begin(), values.end(), more.begin()))
                << about[k] << ", channel " << c << ": " << testing::PrintToString(values) << " against "
                << testing::PrintToString(more);
        }
    }
}

TEST(FixedWidthBlock, EveryPathCountsAndReadsTheLinesThatHoldData) {
    // Multibyte files hold only one-byte characters here, so the result does not depend on the
    // system's code page.
    ExpectEveryPathToCountAndReadTheLinesThatHoldData(20261230, false);
}

TEST(CodePage932, EveryFixedWidthPathCountsAndReadsTheLinesThatHoldData) {
    // Lets multibyte files hold the two characters of the table as well, for which the width in
    // bytes and the number of characters differ.
    ExpectEveryPathToCountAndReadTheLinesThatHoldData(932, true);
}

// A block of records holds no more than its length, whenever that is set.
TEST(FixedWidthBlock, ABlockOfRecordsKeepsItsLength) {
    // Ten records of three characters without any line feed, so only the width tells them apart.
    const std::string records = "  1  2  3  4  5  6  7  8  9 10";
    // The UTF-16 data goes without its byte-order mark, as the script names the format itself. Its
    // width is six bytes for the same three characters.
    for (const auto& [format, width, data] :
         {std::tuple("eANSI", "3", records),
          {"eMBCS", "3", records},
          {"eUTF16", "6", Utf16Bytes(std::wstring(records.begin(), records.end())).substr(2)}}) {
        SCOPED_TRACE(format);
        ScriptRun run = RunBlockScript("File.Formatter.CharacterFormat = "s + format + R"(
            Set block = File.GetFixedWidthBlock()
            block.BlockWidth = )" + width + R"(
            block.BlockLength = 4
            Set c = AddColumn(block, "c", eI32, 3)
            Note c.Size
            Note block.BlockLength
            block.BlockLength = 20
            Note c.Size
            Note block.BlockLength
            block.BlockLength = 2
            NoteValues c
            Note block.BlockLength
            block.BlockLength = 3
            Publish block)",
                                       {.data = data});
        // A length of 20 asks for more than there is: the size is 10, and the length then reads
        // back as 10 too. A later, smaller length still takes effect after that, and the last one,
        // 3, is what the host gets.
        EXPECT_EQ(run.Notes(), (Notes{"4", "4", "10", "10", "[1][2]", "2"}));
        ExpectValues(run, L"c", {1, 2, 3});
    }
}

TEST(FixedWidthBlock, PositionAndLengthCanChangeAfterReading) {
    // Unlike a binary channel, this one follows each change after it has been read. Position 2 is
    // the start of the second line. The length of 9 comes back as 4, although only three lines
    // give values. A position of 100 is behind the eight bytes and leaves no lines, and the
    // refused 1E19 leaves it at 100.
    ScriptRun run = RunBlockScript(R"(
        Set block = File.GetFixedWidthBlock()
        Set c = AddColumn(block, "c", eI32, 1)
        NoteValues c
        Note block.BlockLength
        block.BlockLength = 2
        block.Position = 2
        NoteValues c
        block.BlockLength = 9
        NoteValues c
        Note block.BlockLength
        block.Position = 100
        Note c.Size
        On Error Resume Next
        block.Position = 1E19 : NoteError
        Note block.Position)",
                                   {.data = "1\n2\n3\n4\n"});
    EXPECT_EQ(WithoutErrorTexts(run.Notes()),
              (Notes{"[1][2][3][4]", "-1", "[2][3]", "[2][3][4]", "4", "0", "208", "100"}));
}

TEST(FixedWidthBlock, AWidthInBytesReplacesTheLineFeeds) {
    const std::string script = R"(
        Set block = File.GetFixedWidthBlock()
        block.BlockWidth = width
        AddColumn(block, "a", eI32, 1).Formatter.SampleWidth = 3
        AddColumn block, "b", eString, 4
        Publish block

        Set beyond = File.GetFixedWidthBlock()
        beyond.BlockWidth = width
        beyond.Position = 100
        Note AddColumn(beyond, "c", eI32, 1).Size)";
    // Records of five characters split the text into "123a\n", "456cd" and "78", so the line feed
    // is an ordinary character and b gets it in its first value. Although b asks for four
    // characters, it ends with its record after two. The last record reaches only two samples of a
    // and nothing of b. In the UTF-16 data, the odd byte at the end is not a character.
    for (const auto& [width, data] :
         {std::pair("5", "123a\n456cd78"s), {"10", Utf16Bytes(L"123a\n456cd78") + "9"}}) {
        ScriptRun run = RunBlockScript("width = "s + width + script, {.data = data});
        EXPECT_EQ(run.Notes(), Notes{"0"});
        ExpectValues(run, L"a", {1, 2, 3, 4, 5, 6, 7, 8});
        ExpectValues(run, L"b", {L"a\n", L"cd"});
    }
}

TEST(FixedWidthBlock, ColumnsStayInStepWithTheChannels) {
    // A column's start is the sum of the widths in front of it, so each change has to move the
    // others: a starts at the sixth character after the swap, at the fourth once b is gone, and at
    // the first when c takes no characters. The refused type must not leave a column behind.
    // Channel b, removed earlier, still lets its formatter be read and set after the block is
    // released, but asking for its size is error 225.
    ScriptRun run = RunBlockScript(R"(
        Set block = File.GetFixedWidthBlock()
        Note block.Channels.Add("gone", eI32).Formatter.CharacterCount
        block.Channels.RemoveAll
        On Error Resume Next
        block.Channels.Add "refused", 8
        On Error GoTo 0
        Set a = AddColumn(block, "a", eI32, 1)
        Set b = AddColumn(block, "b", eI32, 2)
        Set c = AddColumn(block, "c", eI32, 3)
        NoteValues c
        block.Channels.Swap 1, 3
        NoteValues a
        block.Channels.Remove "b"
        NoteValues a
        c.Formatter.SampleWidth = 0
        NoteValues c
        NoteValues a
        c.Formatter.SampleWidth = 1
        c.Formatter.CharacterCount = 0
        NoteValues c

        ' Columns that add up to 2^32 don't come round to the start of the line, which holds none of a's.
        c.Formatter.CharacterCount = 65536
        c.Formatter.SampleWidth = 65536
        NoteValues a

        Set block = Nothing : Set a = Nothing : Set c = Nothing
        b.Formatter.CharacterCount = 7
        Note b.Formatter.CharacterCount
        On Error Resume Next
        Note b.Size : NoteError)",
                                   {.data = "123456\n"});
    EXPECT_EQ(WithoutErrorTexts(run.Notes()),
              (Notes{"10", "[456]", "[6]", "[4]", "", "[1]", "", "", "7", "225"}));
}

// Enough lines for the channels to share their passes, in windows that cut through lines.
TEST(FixedWidthBlock, ManyChannelsPulledInTurnGetTheirOwnValues) {
    std::string data;
    std::vector<Values> expected(4);
    // The numbers run from 100001 to 142000, so each has six digits and the lines need no blanks.
    // All are below 2^24, which eR32 holds exactly.
    for (int line = 0, next = 100'000; line < 6000; ++line, data += '\n') {
        // Gives the channel of each field along a line: three fields in a row for b and two for d,
        // matching their sample widths below.
        for (const int channel : {0, 1, 1, 1, 2, 3, 3}) {
            data += std::to_string(++next);
            expected[channel].push_back(next);
        }
    }
    ScriptRun run = RunBlockScript(R"(
        Set block = File.GetFixedWidthBlock()
        AddColumn block, "a", eR64, 6
        AddColumn(block, "b", eI32, 6).Formatter.SampleWidth = 3
        AddColumn block, "c", eR32, 6
        AddColumn(block, "d", eI64, 6).Formatter.SampleWidth = 2
        Publish block)",
                                   {.data = data});
    // 1001 is a multiple of neither 2 nor 3, so windows of b and d begin in the middle of a line's
    // samples.
    for (const std::uint32_t window : {standin::kWindow, 1001u}) {
        const standin::Tree tree = run.Tree({.window = window});
        EXPECT_TRUE(std::ranges::equal(tree.groups.at(0).channels, expected, {}, &standin::Channel::values));
    }
}

TEST(FixedWidthBlock, ReadsLongLinesAndBeyondFourGibibytes) {
    const TempFolder folder;
    const std::string padding(70'000, ' ');
    // The first line starts five bytes before 2^32 and so runs across it. Each line has 2 + 70000
    // + 2 characters and a line feed, 70005 bytes, which is also the width of the second block.
    const std::wstring path =
        folder.WriteSparse(L"huge.txt", (1ull << 32) - 5, "12" + padding + "34\n56" + padding + "78\n");
    ScriptRun run = RunBlockScript(R"(
        File.Position = 2 ^ 32 - 5
        Set block = File.GetFixedWidthBlock()
        AddColumn block, "a", eI32, 70002
        AddColumn block, "b", eI32, 2
        Publish block

        Set whole = File.GetFixedWidthBlock()
        whole.Position = (2 ^ 32 - 5) - 61352 * 70005.0
        whole.BlockWidth = 70005
        Set c = AddColumn(whole, "c", eI32, 2)
        Note c.Size
        Note c.Values(c.Size))",
                                   {.dataPath = path});
    // The second block starts 61352 records before the text, in the part of the file that reads as
    // zeros. Those records count, because data follows them, so there are 61352 + 2 = 61354, and
    // the last begins with 56.
    EXPECT_EQ(run.Notes(), (Notes{"61354", "56"}));
    ExpectValues(run, L"a", {12, 56});
    ExpectValues(run, L"b", {34, 78});
}

}  // namespace
}  // namespace liro::test
