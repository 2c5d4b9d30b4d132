/*
 * Runs small scripts that publish the columns of a delimited text as channels, then compares what
 * the script notes and what the host reads with values worked out by hand or by a model. Most
 * tests share `kPublish`, whose channel names c0, c1 and so on are the names later given to
 * `ValuesOf`. The host's reads come after the script has ended, so they see the formatter as the
 * script left it. Several tests run the same script on a text and on its UTF-16 form and expect
 * the same values from both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "support/Outcomes.h"
#include "support/QuotedRecords.h"
#include "support/ReadFailure.h"

namespace liro::test {
namespace {

// `Publish block, types` gives the block a channel of each type, named c0, c1 and so on, and adds them to a
// group.
const std::string kPublish = R"(
    Sub Publish(block, types)
        Dim group, i
        Set group = Root.ChannelGroups.Add("g")
        For i = 0 To UBound(types)
            group.Channels.AddDirectAccessChannel block.Channels.Add("c" & i, types(i))
        Next
    End Sub
    Function Cells(channel)
        Dim i
        For i = 1 To channel.Size
            If IsNull(channel.Values(i)) Then Cells = Cells & "- " Else Cells = Cells & channel.Values(i) & " "
        Next
    End Function)";

// Completes a time of February 2024 to the nine fraction digits that the expected times carry:
// "29T12:30:01.250" becomes "2024-02-29T12:30:01.250000000". Callers must pass exactly three
// fraction digits.
Time At(const std::string& dayAndTime) {
    return {"2024-02-" + dayAndTime + "000000"};
}

TEST(StringBlock, EveryTypeReachesTheHostWholeAndInWindows) {
    // The title is skipped by the script and the comment line makes no row, so six rows remain.
    // The first has a tenth field that no channel reads, and "1;2;3" leaves the last six channels
    // without a value.
    const std::string text =
        "title\r\n"
        "-1;300;70000;-7;9007199254740993;0,1;1,5e3;\"a;b\";29.02.2024 12:30:01.25;surplus\r\n"
        "# comment\r\n"
        ";;;;;;;;\r\n"
        "x;x;x;x;x;x;x; x ;01.02.2024 00:00:00.0\r\n"
        "\r\n"
        "1;2;3\r\n"
        "?;?;?;?;?;?;?;?;?\r\n";
    // One entry for each channel, in the order of the types given to `Publish`. Integers too large
    // for their type keep the low bits: 300 as a byte is 300 - 256 = 44, and 70000 in 16 bits is
    // 70000 - 65536 = 4464. 9007199254740993 is 2^53 + 1, which no double holds, so it shows that
    // the 64-bit column doesn't pass through one. An "x" reads as 0 in a number column, while an
    // empty, missing or "?" field gives none; only the text column tells an empty field, L"", from
    // a missing one.
    const std::vector<Values> expected = {
        {-1, kNone, 0, kNone, 1, kNone},
        {44, kNone, 0, kNone, 2, kNone},
        {4464, kNone, 0, kNone, 3, kNone},
        {-7, kNone, 0, kNone, kNone, kNone},
        {9007199254740993, kNone, 0, kNone, kNone, kNone},
        {0.1f, kNone, 0, kNone, kNone, kNone},
        {1500, kNone, 0, kNone, kNone, kNone},
        {L"a;b", L"", L"x", kNone, kNone, kNone},
        {At("29T12:30:01.250"), kNone, At("01T00:00:00.000"), kNone, kNone, kNone},
    };
    // Widening character by character is right only because the text is plain ASCII; a character
    // beyond it would need a real conversion.
    for (const std::string& data : {text, Utf16Bytes(std::wstring(text.begin(), text.end()))}) {
        // The decimal point and the time pattern are set after the channels are published, and
        // still decide how "0,1" and the times read. Delimiters, comment sign and line feeds are
        // set before.
        ScriptRun run(R"(
            With File.Formatter
                .LineFeeds = vbCrLf : .Delimiters = ";" : .CommentSign = "#" : .NoValueSign = "?" : .TrimCharacters = " "
                File.SkipLine
                Publish File.GetStringBlock, Array(eI8, eByte, eI16, eI32, eI64, eR32, eR64, eString, eTime)
                .DecimalPoint = "," : .TimeFormat = "DD.MM.YYYY hh:mm:ss.fff"
            End With)",
                      {.data = data, .globals = kPublish});
        // Six rows in windows of 4 leave a short last window, and windows of 1 make each row a
        // read of its own.
        for (const std::uint32_t window : {standin::kWindow, 4u, 1u}) {
            for (std::size_t i = 0; i < expected.size(); ++i)
                EXPECT_EQ(run.ValuesOf(L"c" + std::to_wstring(i), window), expected[i])
                    << i << " by " << window;
        }
    }
}

TEST(StringBlock, QuotedTextsReadAsACsvWriterWroteThem) {
    Values firsts, texts, lasts;
    // The expected columns come from the record table and the text from `kQuotedRecordsCsv`, so
    // the two must hold the same records in the same order.
    for (const QuotedRecord& record : kQuotedRecords) {
        firsts.push_back(record.first);
        texts.emplace_back(std::wstring(record.text));
        lasts.push_back(record.last);
    }
    const std::string text(kQuotedRecordsCsv);
    for (const std::string& data : {text, Utf16Bytes(std::wstring(text.begin(), text.end()))}) {
        ScriptRun run(R"(
            File.Formatter.LineFeeds = vbCrLf : File.Formatter.Delimiters = ","
            Publish File.GetStringBlock, Array(eI32, eString, eI32))",
                      {.data = data, .globals = kPublish});
        EXPECT_EQ(run.ValuesOf(L"c0"), firsts);
        EXPECT_EQ(run.ValuesOf(L"c1"), texts);
        EXPECT_EQ(run.ValuesOf(L"c2", 7), lasts);
    }
}

TEST(StringBlock, LongColumnOfTimesKeepsItsOrder) {
    std::string data;
    Values expected;
    // Years start at 1000 so that each fills the four digits of "YYYY" without padding. That gives
    // 8999 rows, each the second of January of its year, in rising order, so a row out of place
    // shows up as a wrong year.
    for (int year = 1000; year < 9999; ++year) {
        data += std::to_string(year) + "0102\n";
        expected.push_back(Time{std::to_string(year) + "-01-02T00:00:00.000000000"});
    }
    ScriptRun run(R"(File.Formatter.TimeFormat = "YYYYMMDD" : Publish File.GetStringBlock, Array(eTime))",
                  {.data = data, .globals = kPublish});
    EXPECT_EQ(run.ValuesOf(L"c0"), expected);
}

// Each number, however many digits or blanks it has, is the double nearest to it, ties to even.
TEST(StringBlock, NumbersAreTheNearestDoublesHoweverLong) {
    // This value lies exactly between 1 and the next double, 1 + 2^-52, and the tie goes to the
    // even one, 1. Any nonzero digit further on must tip it upwards.
    const std::string halfway = "1,00000000000000011102230246251565404236316680908203125";  // 1 + 2^-53
    const std::string blanks(70, ' ');
    const std::string zeros(900, '0');
    // The second row turns the last digit of `halfway` from 5 to 6, and the fourth puts a 1 behind
    // 900 more zeros; both must round up to 1 + 2^-52. The third and fifth are exact ties and give
    // 1. In the last row the 1 stands at the 901st decimal place, so 1e-901 times 1e900 is 0.1:
    // neither the digits nor the exponent can be judged alone.
    const std::string text = "9.007.199.254.740.993,05;7\n" +  // above halfway between 2^53 and 2^53 + 2
                             halfway.substr(0, halfway.size() - 1) + "6;" + blanks + "12\n" +  //
                             halfway + ";" + std::string(70, '0') + "42\n" +                   //
                             halfway + zeros + "1;" + blanks + "-1.234\n" +                    //
                             halfway + zeros + ";1\n" +                                        //
                             "1" + std::string(70, '0') + ";1\n" +                             //
                             "1," + std::string(60, '0') + "e5;1\n" +                          //
                             blanks + "12,5;1\n" +                                             //
                             "0," + zeros + "1e900;1\n";
    const Values reals = {0x1p53 + 2, 1 + 0x1p-52, 1.0, 1 + 0x1p-52, 1.0, 1e70, 1e5, 12.5, 0.1};
    // The long runs of blanks and zeros before 12, 42 and -1.234 add nothing to the value, and the
    // '.' in -1.234 is the thousand separator, hence -1234.
    const Values integers = {7, 12, 42, -1234, 1, 1, 1, 1, 1};
    for (const std::string& data : {text, Utf16Bytes(std::wstring(text.begin(), text.end()))}) {
        ScriptRun run(R"(
            With File.Formatter
                .Delimiters = ";" : .DecimalPoint = "," : .ThousandSeparator = "."
                Publish File.GetStringBlock, Array(eR64, eI32)
            End With)",
                      {.data = data, .globals = kPublish});
        EXPECT_EQ(run.ValuesOf(L"c0"), reals);
        EXPECT_EQ(run.ValuesOf(L"c1"), integers);
    }
}

TEST(StringBlock, TimesReadRightWithBlanksAroundThemAndAFieldLeftOut) {
    const std::string dayFirst = "DD.MM.YYYY hh:mm:ss";
    const std::string twelveHours = "DD.MM.YYYY hh:mm:ss pp";
    // An empty `time` means that the cell must give no value. The others leave out the fraction,
    // which the check below appends as nine zeros.
    const struct {
        std::string pattern, cell, time;
    } cases[] = {
        {dayFirst, " 17.05.2024 08:30:10", "2024-05-17T08:30:10"},
        {dayFirst, "\t17.05.2024 08:30:10  ", "2024-05-17T08:30:10"},
        {dayFirst, "15.11.1986 01:13", "1986-11-15T01:13:00"},
        {twelveHours, "04.02.2000 12:11 am", "2000-02-04T00:11:00"},
        {twelveHours, "15.11.1986 01:13 PM", "1986-11-15T13:13:00"},
        {twelveHours, " 15.11.1986 01:13 PM ", "1986-11-15T13:13:00"},
        {twelveHours, "15.11.1986 01:13:14 PM", "1986-11-15T13:13:14"},
        {twelveHours, "15.11.1986 01 PM", "1986-11-15T13:00:00"},
        // Fields are left out only at the end, or before am/pm: "30 17" might be minutes and seconds.
        {"hh:mm:ss DD.MM.YYYY", "08:30 17.05.2024", ""},
        {"hh:mm:ss DD.MM.YYYY", "08:30", "0000-01-01T08:30:00"},
        {"YYYYMMDD hhmmss", " 20240517 083010", "2024-05-17T08:30:10"},
    };
    for (const auto& c : cases) {
        ScriptRun run("File.Formatter.Delimiters = \";\" : File.Formatter.TimeFormat = \"" + c.pattern +
                          "\" : Publish File.GetStringBlock, Array(eI32, eTime)",
                      {.data = "1;" + c.cell + "\n", .globals = kPublish});
        EXPECT_EQ(run.ValuesOf(L"c1"), (Values{c.time.empty() ? kNone : Time{c.time + ".000000000"}}))
            << c.pattern << " on " << c.cell;
    }
}

// Whether a text gives a time is known only under the pattern as it is now.
TEST(StringBlock, ATimeHasAValueUnderThePatternAsItIsNow) {
    ScriptRun run(R"(
        File.Formatter.TimeFormat = "DD.MM.YYYY"
        Set c = File.GetStringBlock.Channels.Add("c", eTime)
        Root.ChannelGroups.Add("g").Channels.AddDirectAccessChannel c
        Note IsNull(c.Values(1))
        File.Formatter.TimeFormat = "hh:mm"
        Note IsNull(c.Values(1)))",
                  {.data = "17.05.2024\n"});
    EXPECT_EQ(run.Notes(), (Notes{"False", "True"}));
    // The host reads after the script's last statement, so "hh:mm" is the pattern in force and the
    // date gives none.
    EXPECT_EQ(run.ValuesOf(L"c"), (Values{kNone}));
}

// A read of times keeps which of them gave none, for the read of their flags that follows. Whatever a script
// does in between, and in whatever windows the host reads, every flag is the one that reading the text afresh
// gives. A script's Values(i) asks for the flag, and for a valid one reads the value, which keeps the flag
// for the next Values(i).
TEST(StringBlock, FlagsOfTimesAreThoseOfTheTextsAsTheyReadNow) {
    // The texts read alike under "hh:mm" and "~hh:mm", as a text may leave out the literal; the
    // empty pattern has no field, so nothing is a time under it.
    const std::string patterns[] = {"DD.MM.YYYY", "hh:mm", "~hh:mm", ""};
    // Whether each text is a time under each pattern. Under UTF-16, where two bytes are one character, none
    // is.
    const struct {
        std::string text;
        std::array<bool, std::size(patterns)> isTime;
    } texts[] = {
        {"17.05.2024", {true, false, false, false}}, {"08:30", {false, true, true, false}},
        {"12", {true, true, true, false}},           {"abc", {false, false, false, false}},
        {"", {false, false, false, false}},
    };
    constexpr int kRuns = 6, kSteps = 250, kRows = 12;
    // A fixed seed and a plain remainder draw the same scripts each time, so a failure can be
    // repeated. Adding, removing or reordering a draw changes everything drawn after it.
    std::mt19937 random(23);
    const auto below = [&](std::size_t bound) { return static_cast<int>(random() % bound); };
    for (int run = 0; run < kRuns; ++run) {
        std::string data;
        std::vector<std::size_t> lineStarts;
        std::vector<std::array<int, 2>> cells;
        for (int row = 0; row < kRows; ++row) {
            lineStarts.push_back(data.size());
            // Few cells are empty: their flags don't wait for the times.
            const auto draw = [&] { return below(2 * std::size(texts) - 1) / 2; };
            // `draw` halves a number from 0 to 8, so the empty text, the last of the five, comes
            // up once in nine and the others twice. The braces evaluate the two calls from left to
            // right, which keeps the cells repeatable.
            cells.push_back({draw(), draw()});
            data += texts[cells.back()[0]].text + ";" + texts[cells.back()[1]].text + "\n";
        }
        // What decides a flag now.
        int pattern = 0, firstRow = 0, added = 0;
        bool utf16 = false;
        // `columns` tells which column of the text each channel reads at the moment, and `lastRow`
        // the row, counted from 1, that the script last asked it for.
        std::array<int, 2> columns = {0, 1}, lastRow = {1, 1};
        // The model's answer, from the state at the moment of the call: with `firstRow` 3, row 2
        // of a channel is cells[4]. It must therefore be asked while the script is being built,
        // before a later step changes that state.
        const auto isTime = [&](int channel, int row) {
            return !utf16 && texts[cells[static_cast<std::size_t>(firstRow + row - 1)][columns[channel]]]
                                 .isTime[pattern];
        };
        // Noting the size at the end scans the block at once, so the cells are fixed while the
        // text is still read as single bytes.
        std::string script = R"(
            File.Formatter.Delimiters = ";" : File.Formatter.TimeFormat = "DD.MM.YYYY"
            Set b = File.GetStringBlock
            Set g = Root.ChannelGroups.Add("g")
            Dim c(1)
            Set c(0) = b.Channels.Add("c0", eTime) : g.Channels.AddDirectAccessChannel c(0)
            Set c(1) = b.Channels.Add("c1", eTime) : g.Channels.AddDirectAccessChannel c(1)
            Note c(0).Size
)";
        Notes expected = {std::to_string(kRows)};
        // Only some steps write a note, so this maps a note back to its step; -1 stands for the
        // size noted before the first step.
        std::vector<int> where = {-1};  // the step of each note
        for (int step = 0; step < kSteps; ++step) {
            // A script comment with the step's number, so that a failure's step can be found in
            // the printed script.
            script += "' " + std::to_string(step) + "\n";
            const int action = below(20);
            const int channel = below(2);
            // A scan under UTF-16 would find other lines and cells than the model counts, so the
            // draws that would move the block become reads instead.
            if (action < 10 || (action >= 17 && utf16)) {
                // Mostly the row read last, whose flags were kept, or one beside it.
                const int size = kRows - firstRow;
                // The block may have moved since this channel was last read and now have fewer
                // rows than `lastRow`.
                const int last = std::min(lastRow[channel], size);
                const int pick = below(8);
                const int row = pick < 5    ? last
                                : pick == 5 ? std::max(1, last - 1)
                                : pick == 6 ? std::min(size, last + 1)
                                            : 1 + below(static_cast<std::size_t>(size));
                lastRow[channel] = row;
                script +=
                    "Note IsNull(c(" + std::to_string(channel) + ").Values(" + std::to_string(row) + "))\n";
                expected.push_back(isTime(channel, row) ? "False" : "True");
                where.push_back(step);
            } else if (action < 13) {
                pattern = below(std::size(patterns));
                script += "File.Formatter.TimeFormat = \"" + patterns[pattern] + "\"\n";
            } else if (action < 15) {
                utf16 = !utf16;
                script += utf16 ? "File.Formatter.CharacterFormat = eUTF16\n"
                                : "File.Formatter.CharacterFormat = eANSI\n";
            } else if (action < 17) {
                // The added channels stand behind the first two, so c(0) and c(1) stay at indexes
                // 1 and 2 and a swap only exchanges their columns.
                std::swap(columns[0], columns[1]);
                script += "b.Channels.Swap 1, 2\n";
            } else {
                // The cells keep their position until a channel is added.
                firstRow = below(kRows);
                // The new position counts in bytes and takes effect with the added channel. Noting
                // the size scans right away, before a later step can switch to UTF-16. `firstRow`
                // is at most 11, so at least one of the 12 rows is left, which the draw of a row
                // needs: a bound of 0 would divide by zero.
                script += "b.Position = " + std::to_string(lineStarts[firstRow]) + " : b.Channels.Add \"x" +
                          std::to_string(added++) + "\", eTime : Note c(0).Size\n";
                expected.push_back(std::to_string(kRows - firstRow));
                where.push_back(step);
            }
        }
        ScriptRun read(script, {.data = data});
        const Notes notes = read.Notes();
        // Must stop the test here, as the loop below indexes `expected` and `where` by the notes.
        ASSERT_EQ(notes.size(), expected.size()) << script;
        for (std::size_t i = 0; i < notes.size(); ++i)
            EXPECT_EQ(notes[i], expected[i]) << "at step " << where[i] << " of run " << run;
        if (::testing::Test::HasFailure())
            FAIL() << script;
        // The host reads both channels under the state that the last step left, which is also what
        // `isTime` now answers for.
        for (int channel = 0; channel < 2; ++channel) {
            const std::uint32_t window = std::array{1u, 2u, 3u, 5u, 8u, standin::kWindow}[below(6)];
            const Values values = read.ValuesOf(channel == 0 ? L"c0" : L"c1", window);
            ASSERT_EQ(values.size(), static_cast<std::size_t>(kRows - firstRow));
            for (int row = 1; row <= kRows - firstRow; ++row)
                EXPECT_EQ(values[row - 1].IsNone(), !isTime(channel, row))
                    << "row " << row << " of c" << channel << " in windows of " << window << " in run "
                    << run;
        }
    }
}

TEST(StringBlock, ScriptReadsScaledValuesAndTheHostRawOnes) {
    // Factor and offset apply to what the script sees: 3 * 0.5 + 10 = 11.5. The text and time
    // columns are given them too, but their values come out unchanged. `VarType` 2 is a 16-bit
    // integer, noted before any scaling is set.
    ScriptRun run(R"(
        File.Formatter.TimeFormat = "YYYYMMDD"
        Set b = File.GetStringBlock
        Publish b, Array(eI16, eString, eTime)
        Note VarType(b.Channels.Item(1).Values(1))
        For Each c In b.Channels
            c.Factor = 0.5 : c.Offset = 10
        Next
        Note Cells(b.Channels.Item(1)) & Cells(b.Channels.Item(2)) & b.Channels.Item(3).Values(1).Year)",
                  {.data = "3,4,20030201\n,5", .globals = kPublish});
    EXPECT_EQ(run.Notes(), (Notes{"2", "11.5 - 4 5 2003"}));
    const standin::Tree tree = run.Tree();
    // The host gets the stored 3 with the offset and the factor beside it, in that order; the text
    // channel has none.
    EXPECT_EQ(tree.Find(L"c0").values, (Values{3, kNone}));
    EXPECT_EQ(tree.Find(L"c0").generationParameters, (Values{10, 0.5}));
    EXPECT_EQ(tree.Find(L"c1").generationParameters, Values{});
}

TEST(StringBlock, ScanFixesTheCellsUntilTheNextChannelIsAdded) {
    // Each statement builds on those before it. Position 6 is the start of the second line, as
    // "1;2;3" and its line feed take six bytes, and a length of 2.9 counts as 2 rows. Going back
    // to 0 shows no effect until "z" is added: y still gives 5 and 7, then 2, 5, 7 and 1. The
    // decimal point needs no new scan, so "1:5" turns from 1 into 1.5 at once. After the swap the
    // order is z, y, x, and removing z moves y to the first column.
    ExpectOutcomes(
        R"(Set b = File.GetStringBlock : Set x = b.Channels.Add("x", eR64) : Set y = b.Channels.Add("y", eR64))",
        {
            {"b.Position = 6 : b.BlockLength = 2.9 : Note b.BlockLength & \": \" & Cells(x)", "2: 4 6 "},
            // The scan left the tokenizer behind the block.
            {"Note File.Position & File.GetNextLine", "09;1:5"},
            {"b.Position = 0 : b.BlockLength = -1 : File.Formatter.Delimiters = \";\" : Note Cells(y)",
             "5 7 "},
            {"Set z = b.Channels.Add(\"z\", eI32) : Note Cells(y) & Cells(z)", "2 5 7 1 3 - 8 - "},
            {"File.Formatter.DecimalPoint = \":\" : Note y.Values(4)", "1.5"},
            // A channel reads the column of its current index.
            {"b.Channels.Swap 1, 3 : Note Cells(z) & Cells(x)", "1 4 6 9 3 - 8 - "},
            {"b.Channels.Remove \"z\" : Note Cells(y)", "1 4 6 9 "},
            {"b.BlockLength = 0 : Note b.Channels.Add(\"none\", eI32).Size", "0"},
        },
        {.data = "1;2;3\n4;5\n6;7;8\n9;1:5\n", .globals = kPublish});
}

TEST(StringBlock, BlockAtOrBeyondTheEndHasNoRows) {
    // Skipping the only line puts the first block exactly at the end of the text. 1E19 lies far
    // behind it and is more than a signed 64-bit integer holds, though an unsigned one does.
    ScriptRun run(R"(
        File.SkipLine
        Publish File.GetStringBlock, Array(eR64)
        File.Position = 1E19
        Note File.GetStringBlock.Channels.Add("a", eString).Size)",
                  {.data = "header\n", .globals = kPublish});
    EXPECT_EQ(run.Notes(), Notes{"0"});
    EXPECT_EQ(run.ValuesOf(L"c0"), Values{});
}

TEST(StringBlock, LiesBeyondFourGibibytes) {
    // Declared before the run, so it is destroyed after it.
    const TempFolder folder;
    // The first row starts three bytes before 2^32 and runs across it, and the second starts three
    // bytes behind it, so an offset cut to 32 bits would lose either the end of the first or all
    // of the second.
    ScriptRun run(
        "File.Position = 2 ^ 32 - 3 : Publish File.GetStringBlock, Array(eI32, eString)",
        {.dataPath = folder.WriteSparse(L"huge.csv", (1ull << 32) - 3, "1,abc\n2,d\n"), .globals = kPublish});
    EXPECT_EQ(run.ValuesOf(L"c0"), (Values{1, 2}));
    EXPECT_EQ(run.ValuesOf(L"c1"), (Values{L"abc", L"d"}));
}

TEST(StringBlock, ReadThatFailsIsAnErrorAndTheNextScanStartsAnew) {
    std::string data;
    Values expected;
    for (int row = 0; row < 20000; ++row) {
        data += std::to_string(row) + "\n";
        expected.push_back(row);
    }
    const TempFolder folder;
    const RunOptions options{.dataPath = folder.Write(L"data.csv", data), .globals = kPublish};
    const std::string setup = R"(Set c = File.GetStringBlock.Channels.Add("c", eI32))";
    for (const auto& [statement, value] :
         {Outcome{"Note c.Size", "20000"}, Outcome{"Note c.Values(20000)", "19999"}}) {
        // A fresh failure for each statement. The same statement then succeeds while `failure`
        // still exists, so an error must leave no half-finished scan behind that a second try
        // would take for a whole one.
        const ReadFailure failure(options.dataPath, 3);
        ExpectOutcomes(setup, {{statement, kUnknownError}, {statement, value}}, options);
    }

    // The script finishes before the failure is set up, so it strikes the host's read and not the
    // publishing. The read that follows must give all 20000 rows, with none lost or repeated.
    ScriptRun run("Publish File.GetStringBlock, Array(eI32)", options);
    const ReadFailure failure(options.dataPath, 2);
    EXPECT_THROW(run.ValuesOf(L"c0"), PluginError);
    EXPECT_EQ(run.ValuesOf(L"c0"), expected);
}

TEST(Examples, Logger) {
    const standin::Tree tree = ScriptRun::Example(L"logger", L"logger.csv").Tree();
    EXPECT_EQ(tree.PropertyValue(L"Location"), Value(L"Test bay 3; north wall"));
    EXPECT_EQ(tree.PropertyValue(L"Started"), Value(Time{"2024-03-14T08:00:00.000000000"}));
    EXPECT_EQ(tree.PropertyValue(L"Interval"), Value(30));
    // The last of six rows, 30 seconds apart: 08:00:00 plus 5 * 30 seconds is 08:02:30.
    EXPECT_EQ(tree.Find(L"Time").values.back(), Value(Time{"2024-03-14T08:02:30.000000000"}));
    EXPECT_EQ(tree.Find(L"Humidity").PropertyValue(L"unit_string"), Value(L"%"));
    EXPECT_EQ(tree.Find(L"Humidity").values, (Values{45.2, 45.1, 44.6, kNone, 47.8, 46.9}));
    // An empty event stays an empty text, where a humidity that is absent gives none, and the
    // semicolon within a text doesn't split it.
    EXPECT_EQ(tree.Find(L"Event").values,
              (Values{L"start", L"", L"door opened", L"", L"door closed; fan on", L"stop"}));
}

}  // namespace
}  // namespace liro::test
