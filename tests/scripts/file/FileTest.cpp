/*
 * Runs short scripts against the File object and compares what they note, or the error they raise,
 * with the expected text. ExpectOutcomes takes setup code, pairs of statement and expected text,
 * and options such as the file's bytes, its path or the plugin version. The statements of one list
 * run in order and share the file's position, so adding or moving one shifts what the later ones
 * read. Two tests use ScriptRun directly, because they compare the notes of a whole script.
 */
#include <gtest/gtest.h>

#include "support/Outcomes.h"
#include "support/ReadFailure.h"

namespace liro::test {
namespace {

using namespace std::string_literals;

TEST(File, BinaryValuesOfEveryTypeInBothByteOrders) {
    struct Case {
        std::string type, bigEndian, expected;
    };
    // The s suffix keeps the zero bytes: a plain literal would end at its first NUL when it
    // becomes a std::string.
    const Case cases[] = {
        {"eI8", "\xFE", "16 -2"},
        {"eByte", "\xFE", "17 254"},
        {"eI16", "\xFE\x01", "2 -511"},
        {"eU16", "\xFE\x01", "18 65025"},
        {"eI32", "\xFF\xFF\xFE\x01", "3 -511"},
        {"eU32", "\xFF\xFF\xFE\x01", "19 4294966785"},
        {"eI64", "\xFF\xFF\xFF\xFE\0\0\0\x01"s, "5 -8589934591"},
        {"eR32", "\xC0\x20\0\0"s, "4 -2.5"},
        {"eR64", "\x40\x09\0\0\0\0\0\0"s, "5 3.125"},
    };
    std::string data;
    std::vector<Outcome> outcomes;
    for (const Case& c : cases) {
        // The same bytes go in twice, forwards and then reversed. eI16 adds FE 01 01 FE, and both
        // pairs must read as -511, the first as big-endian and the second as little-endian. The
        // loop over the orders below has to keep this sequence.
        data += c.bigEndian + std::string(c.bigEndian.rbegin(), c.bigEndian.rend());
        for (const std::string order : {"eBigEndian", "eLittleEndian"}) {
            // VarType looks at the value before CDbl converts it, so the type is checked too: an
            // eI64 arrives as a Double (5), just as an eR64 does.
            outcomes.push_back({"File.Formatter.ByteOrder = " + order + " : v = File.GetNextBinaryValue(" +
                                    c.type + ") : Note VarType(v) & \" \" & CDbl(v)",
                                c.expected});
        }
    }
    // The cases fill 68 bytes. An Empty here shows that the reads before it took exactly their own
    // widths and left nothing over.
    outcomes.push_back({"Note File.GetNextBinaryValue(eByte)", "Empty"});
    ExpectOutcomes("", outcomes, {.data = data});
}

TEST(File, BinaryAndTextReadsShareThePosition) {
    // Reading "head" also consumes its comma, which leaves the position at 5. The eI16 then takes
    // the second comma and the line feed, 2C 0A, as 0x0A2C = 2604. After "12;" the position is 10
    // with three bytes left, too few for an eI32. Later, 7.9 is cut to 7, where the byte is "1",
    // or 49, hence "749". A position far behind the end is accepted and kept, and reads there find
    // nothing.
    ExpectOutcomes(
        "",
        {
            {"Note File.GetNextStringValue(eString)", "head"},
            {"Note File.GetNextBinaryValue(eI16)", "2604"},
            {"Note File.GetNextStringValue(eI32)", "12"},
            // Too few bytes are the end of the data, and are still there for the next read.
            {"Note File.GetNextBinaryValue(eI32) : Note File.Position", "Empty10"},
            {"Note File.GetNextLine", "end"},
            {"File.Position = 7.9 : Note File.Position & File.GetNextBinaryValue(eByte)", "749"},
            {"File.Position = 1E19 : Note File.GetNextBinaryValue(eR64) : Note File.SkipLine", "EmptyFalse"},
            {"Note File.GetNextLine & File.GetCharacters(1) & File.Position", "1E+19"},
        },
        {.data = "head,,\n12;end"});
}

TEST(File, InfoSplitsThePathAndASecondOpeningIsTheSameFile) {
    const TempFolder folder;
    const std::wstring path = folder.Write(L"run.1.csv", "12345");
    // The second opening must see the position 3 and the delimiter "5" set through File. Its own
    // read then takes "4" and the delimiter, which moves File to 5 as well.
    ScriptRun run(R"(
        With File.Info
            Note .FullPath : Note .Drive : Note .Directory : Note .FileName : Note .Extension
        End With
        File.Position = 3
        File.Formatter.Delimiters = "5"
        Set again = OpenFile(File.Info.FullPath)
        Note again.Position & "/" & File.Size & " " & again.Formatter.Delimiters
        Note again.GetNextStringValue(eString) & "/" & File.Position)",
                  {.dataPath = path});
    const std::string text = standin::ToUtf8(path);
    // The 11 characters taken off are the two of the drive and the nine of "run.1.csv", so the
    // directory keeps its closing backslash. Only the last dot starts the extension.
    EXPECT_EQ(run.Notes(), (Notes{text, text.substr(0, 2), text.substr(2, text.size() - 11), "run.1", ".csv",
                                  "3/5 5", "4/5"}));
}

// Comment lines and ignored empty lines are passed over by the read that comes to them, so only the read can
// tell that no line is left.
TEST(File, ALineLoopEndsOnTheEmptyValueThatTheEndOfTheFileGives) {
    const std::string loop = R"(
        File.Formatter.CommentSign = "#"
        File.Formatter.IgnoreEmptyLines = True
        Note File.Position < File.Size
        lines = ""
        Do
            value = File.GetNextStringValue(eR64)
            If IsEmpty(value) Then Exit Do
            lines = lines & value & ";"
        Loop While File.SkipLine
        Note lines)";
    // Where only comments or empty lines exist, the position is still below the size, so the first
    // note is True although no value follows. In the fourth case SkipLine succeeds after the 2,
    // and the next read passes over the tail and gives Empty.
    const std::pair<std::string, Notes> cases[] = {
        {"# only a comment\n", {"True", ""}},
        {"\n\n\n", {"True", ""}},
        {"", {"False", ""}},
        {"# head\n1.5\n\n# between\n2\n\n# tail", {"True", "1.5;2;"}},
        {"1\r\n2", {"True", "1;2;"}},
    };
    for (const auto& [data, notes] : cases)
        EXPECT_EQ(ScriptRun(loop, {.data = data}).Notes(), notes) << data;
}

TEST(File, BadArgumentsRaiseAndChangeNothing) {
    // Gives the outcome for a property that takes a single character and is handed two.
    const auto badSign = [](const std::string& property) {
        return Outcome{"f." + property + " = \"ab\"",
                       "209: The text ab is not a valid value for the property " + property + "."};
    };
    // The position starts at 1, not 0, so that a refused call that reset it would show in the last
    // note. That note joins position 1, byte order 1, character format 1 and the decimal point to
    // "111.". Nine bytes of FF leave eight behind position 1, which as an eR64 are a NaN. The
    // value -0.5 is refused although the message shows it cut to 0.
    ExpectOutcomes(
        "Set f = File.Formatter : File.Position = 1",
        {
            {R"(OpenFile "Z:\no\such.csv")", R"(229: Cannot open the file Z:\no\such.csv)"},
            {"File.Position = -1", BadValue("-1", "Position")},
            {"File.Position = -0.5", BadValue("0", "Position")},
            {"File.Position = 2 ^ 64", BadValue("-2147483648", "Position")},
            {"nan = File.GetNextBinaryValue(eR64) : File.Position = 1 : File.Position = nan",
             BadValue("-2147483648", "Position")},
            {"File.SkipLines -2", BadArgument("-2", "Number", "SkipLines")},
            {"File.SkipValues -2", BadArgument("-2", "Number", "SkipValues")},
            {"File.GetCharacters -1", BadArgument("-1", "Number", "GetCharacters")},
            {"File.GetNextBinaryValue eString", BadArgument("eString", "DataType", "GetNextBinaryValue")},
            {"File.GetNextBinaryValue 8", BadArgument("8", "DataType", "GetNextBinaryValue")},
            {"File.GetNextStringValue eU16", BadArgument("6", "DataType", "GetNextStringValue")},
            {"File.GetNextStringValue eNoType", BadArgument("eNoType", "DataType", "GetNextStringValue")},
            {R"(f.ParseString "1", eI8)", BadArgument("1", "DataType", "ParseString")},
            {R"(f.ParseString "1", eU32)", BadArgument("7", "DataType", "ParseString")},
            {"f.ByteOrder = 0", kBadByteOrder},
            {"f.CharacterFormat = 3", BadValue("3", "CharacterFormat")},
            {"f.CharacterFormat = -1", BadValue("-1", "CharacterFormat")},
            badSign("StringSign"),
            badSign("DecimalPoint"),
            badSign("ThousandSeparator"),
            badSign("ExponentSeparator"),
            {"Note File.Position & f.ByteOrder & f.CharacterFormat & f.DecimalPoint", "111."},
        },
        {.data = std::string(9, '\xFF')});
}

// Windows would read such a path only up to the NUL, and so open another file than the one named.
TEST(File, APathWithANulOpensNothing) {
    const TempFolder folder;
    const std::wstring path = folder.Write(L"data.csv", "12");
    // The message, too, ends at the NUL, so it names the bare path or nothing. The last statement
    // shows that the file itself can be opened, so the NUL alone causes the refusals.
    ExpectOutcomes(
        "path = File.Info.FullPath",
        {
            {R"(OpenFile path & Chr(0) & ".idx")", "229: Cannot open the file " + standin::ToUtf8(path)},
            {R"(OpenFile Chr(0) & path)", "229: Cannot open the file "},
            {"Note OpenFile(path).Size", "2"},
        },
        {.dataPath = path});
}

TEST(File, NewerFeaturesNeedTheirPluginVersion) {
    // One statement, refused under version `before` and accepted under version `from`. Versions
    // between the two, as between 1.0 and 1.3, are not tried.
    struct Gate {
        std::wstring before, from;
        Outcome refused;
    };
    const Gate gates[] = {
        {L"1.0", L"1.3", {"f.NoValueSign = \"-\"", NotBefore("NoValueSign", "1.3")}},
        {L"1.3", L"1.4", {"File.GetFixedWidthBlock", NotBefore("GetFixedWidthBlock", "1.4")}},
        {L"1.3", L"1.4", {"File.GetNextBinaryValue eI8", BadArgument("1", "DataType", "GetNextBinaryValue")}},
        {L"1.3", L"1.4", {"File.GetNextStringValue eI8", BadArgument("1", "DataType", "GetNextStringValue")}},
        {L"1.3",
         L"1.4",
         {"File.GetNextStringValue eByte", BadArgument("eByte", "DataType", "GetNextStringValue")}},
        {L"1.3", L"1.4", {"f.ParseString \"a\", eString", BadArgument("eString", "DataType", "ParseString")}},
        {L"1.5", L"1.6", {"f.CharacterFormat = eMBCS", NotBefore("eMBCS", "1.6")}},
    };
    for (const Gate& gate : gates) {
        ExpectOutcomes("Set f = File.Formatter", {gate.refused}, {.version = gate.before, .data = "1"});
        // An empty expected text means that the statement raises nothing and notes nothing.
        ExpectOutcomes("Set f = File.Formatter", {{gate.refused.statement, ""}},
                       {.version = gate.from, .data = "1"});
    }
}

// The first read looks for the byte-order mark, except for a binary value; the second fills a window.
TEST(File, ReadThatFailsIsAnErrorAndCanBeRepeated) {
    struct Case {
        std::string call;
        // How many reads of the file the call makes when it comes first. Too high a number fails
        // the test, as the call would then succeed at once; too low a number leaves a later read
        // untested.
        int reads;
        std::string expected;
    };
    const Case cases[] = {
        {"GetNextBinaryValue(eByte)", 1, "49"},
        {"Formatter.CharacterFormat", 1, "1"},
        {"Formatter.ParseString(\"3\", eI32)", 1, "3"},
        {"GetStringBlock", 1, "Object"},
        {"GetFixedWidthBlock", 1, "Object"},
        {"GetNextStringValue(eI32)", 2, "1"},
        {"GetNextLine", 2, "1,2"},
        {"GetCharacters(2)", 2, "1,"},
        {"SkipLine", 2, "True"},
        {"SkipLines(1)", 2, "1"},
        {"SkipValue", 2, "True"},
        {"SkipValues(9)", 2, "2"},
    };
    const TempFolder folder;
    const std::wstring path = folder.Write(L"data.csv", "1,2\n3,4\n");
    for (const Case& c : cases) {
        for (int nth = 1; nth <= c.reads; ++nth) {
            const ReadFailure failure(path, nth);
            // The same call stands twice: the first meets the failing read, the second must give
            // the full result from the start of the file. A failure that moved the position would
            // show here, for instance as "3,4" instead of "1,2" from GetNextLine.
            ExpectOutcomes("", {{"Note File." + c.call, kUnknownError}, {"Note File." + c.call, c.expected}},
                           {.dataPath = path});
        }
    }
}

TEST(File, ReadsBeyondFourGibibytes) {
    constexpr std::uint64_t kGibibyte = 1 << 30;
    const TempFolder folder;
    // The text is ten bytes long, so the file ends at exactly 5 GiB. The literal is split because
    // the hex escape \x02 would otherwise take in the letters a and b as further digits.
    const std::wstring path = folder.WriteSparse(L"huge.dat", 5 * kGibibyte - 10,
                                                 "\x01\x02"
                                                 "ab,7\n8,9");
    // The positions follow from the tail: the eI16 01 02 is 0x0201 = 513, "ab" and its comma end
    // five bytes behind the start of the tail, at 5368709115, and the last line ends at the file's
    // size. All of them lie beyond what 32 bits can hold.
    ExpectOutcomes("",
                   {
                       {"Note File.Size", "5368709120"},
                       {"File.Position = File.Size - 10 : Note File.GetNextBinaryValue(eI16)", "513"},
                       {"Note File.GetNextStringValue(eString) & File.Position", "ab5368709115"},
                       {"File.SkipLine : Note File.GetNextLine & \"@\" & File.Position", "8,9@5368709120"},
                   },
                   {.dataPath = path});
}

}  // namespace
}  // namespace liro::test
