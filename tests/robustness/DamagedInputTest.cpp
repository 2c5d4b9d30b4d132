/*
 * Runs whole loads on input that has been cut, mutated or padded, and accepts just two outcomes:
 * an error with the expected code and a text, or a tree whose values can be vouched for.
 * `ForEachVariant` picks the numbers that belong to a test, counts both outcomes and stops at the
 * first failure. For data files, a `Specimen` keeps the intact bytes, the intact tree and the end
 * of each row, from which follows how many rows lie ahead of the damage. For the host's texts, one
 * of the two is damaged while the data and the script stay as they are.
 */
#include <gtest/gtest.h>

#include <bit>
#include <iostream>
#include <regex>

#include "host/Definition.h"
#include "host/PluginLibrary.h"
#include "robustness/Damage.h"
#include "robustness/Setting.h"
#include "support/ScriptRun.h"

// Each variant has a number, which alone decides its damage. LIRO_VARIANTS sets how many variants there are,
// and LIRO_SEED the first number; a failure names its variant, which can so be run alone.
namespace liro::test {
namespace {

using namespace std::string_literals;
using standin::Channel;
using standin::Tree;

constexpr std::uint32_t kScriptFailed = 65;
// What the stand-in host leaves in a new block.
constexpr double kUnwritten = std::bit_cast<double>(0xA5A5'A5A5'A5A5'A5A5);

// Every fourth variant damages the host's texts, the others a data file.
enum class Victim { kData, kTexts };

// `loads(number)` answers whether the variant gave a tree.
void ForEachVariant(Victim victim, const auto& loads) {
    // Holding the library across the loop keeps the DLL in the process between variants, so each
    // load need not bring it in anew.
    const standin::PluginLibrary staysLoaded;
    const std::uint64_t first = Setting("LIRO_SEED", 0);
    // A lone variant is run with LIRO_SEED set to its number and LIRO_VARIANTS to 1. The test for
    // the other victim then skips that number and runs nothing.
    const std::uint64_t end = first + Setting("LIRO_VARIANTS", 2000);
    int trees = 0;
    int errors = 0;
    for (std::uint64_t number = first; number < end && !testing::Test::HasFailure(); ++number) {
        // Numbers 3, 7, 11 and so on go to the texts. The usual 2000 variants from 0 so split into
        // 1500 for data and 500 for texts.
        if ((number % 4 == 3) != (victim == Victim::kTexts))
            continue;
        SCOPED_TRACE("variant " + std::to_string(number));
        // The conditional yields one of the two counters itself, which is then incremented. An
        // exception counts as neither, but it is a failure and so ends the loop.
        EXPECT_NO_THROW(++(loads(number) ? trees : errors));
    }
    std::cout << trees << " trees, " << errors << " errors\n";
    // Damage that always stops the load, or never does, shows little.
    if (trees + errors >= 200) {
        // With 1500 variants the rarer outcome must come up at least 76 times. A run of fewer than
        // 200 is left out, since a single variant can give just one outcome.
        EXPECT_GT(std::min(trees, errors), (trees + errors) / 20);
    }
}

// An error with another code or without a text fails the test here, yet the answer is still false,
// so that callers don't go on to ask for a tree.
bool LoadedOrSaidWhyNot(const ScriptRun& run) {
    if (const auto& error = run.Error()) {
        EXPECT_EQ(error->code, kScriptFailed) << error->what();
        EXPECT_NE(error->text, L"");
    }
    return !run.Error();
}

// An example's script and data file, and the place behind each of the file's rows.
struct Specimen {
    Specimen(const std::wstring& name, std::string content, std::vector<std::size_t> ends)
        : definition(standin::MakeDefinition(ExamplePath(name, name + L".vbs"), L"1.7", true)),
          bytes(std::move(content)),
          rowEnds(std::move(ends)) {
        // The folder has to live only until the tree is taken: the run is a temporary, gone at the
        // end of the next statement and so before the folder.
        const TempFolder folder;
        intact = Load(folder.Write(L"data", bytes)).Tree();
        // The row ends are found by the test and the values by the plug-in. If the two disagreed
        // on the number of rows, each later count of intact rows would be worthless.
        EXPECT_EQ(intact.groups.at(0).channels.back().values.size(), rowEnds.size());
    }

    ScriptRun Load(const std::wstring& path) const {
        return ScriptRun(HostTexts{definition, standin::MakeParameterization(path)});
    }

    std::wstring definition;
    std::string bytes;
    std::vector<std::size_t> rowEnds;
    Tree intact;
};

// The rows of both text files are the lines that begin with a digit.
Specimen TextSpecimen(const std::wstring& name, const std::wstring& file, bool asUtf16) {
    const std::string text = ReadFileBytes(ExamplePath(name, file));
    // The last line feed is only looked at, not consumed, because the next row's match must begin
    // with it. Otherwise every second of several adjoining rows would be missed. A row needs a
    // line before it and a full line break after it.
    const std::regex row("\n\\d[^\r]*\r(?=\n)");
    std::vector<std::size_t> ends;
    for (std::sregex_iterator match(text.begin(), text.end(), row), end; match != end; ++match) {
        // The match runs from the line feed before the row to its carriage return, so one more
        // takes in the closing line feed. A match of length 8 at position 10 ends the row at 19,
        // and in UTF-16 at 2 + 2 * 19 = 40, behind the two bytes that precede the text.
        const auto characters = static_cast<std::size_t>(match->position() + match->length() + 1);
        ends.push_back(asUtf16 ? 2 + 2 * characters : characters);
    }
    // Each byte becomes one wide character, which is right for ASCII text only. The row ends
    // computed above count on the same thing.
    return {name, asUtf16 ? Utf16Bytes(std::wstring(text.begin(), text.end())) : text, ends};
}

Specimen RecordingSpecimen() {
    constexpr std::size_t kHeaderSize = 38 + 3 * 40;
    constexpr std::size_t kRecordSize = 3 * 2 + 1;
    const std::string bytes = ReadFileBytes(ExamplePath(L"recording", L"recording.rec"));
    std::vector<std::size_t> ends;
    // The first row ends at 158 + 7 = 165, the next at 172. An incomplete record at the end of the
    // file adds no row.
    for (std::size_t end = kHeaderSize + kRecordSize; end <= bytes.size(); end += kRecordSize)
        ends.push_back(end);
    return {L"recording", bytes, ends};
}

// Finds rows that the plug-in announced but did not deliver: either the count is short or a value
// still has the pattern that the host put there. Implicit channels are let off the count, as their
// values are not one for each row.
void ExpectWholeChannels(const Tree& tree) {
    for (const standin::Group& group : tree.groups) {
        for (const Channel& channel : group.channels) {
            if (channel.representation != L"implicit_linear") {
                EXPECT_EQ(channel.values.size(), channel.rows) << channel.name;
            }
            EXPECT_EQ(std::ranges::count(channel.values, Value(kUnwritten)), 0) << channel.name;
        }
    }
}

// `rows` may not exceed the rows of the intact tree, whose values are indexed without a check. The
// size of the damaged channel is asserted before its values are read.
void ExpectSameFirstRows(const Tree& tree, const Tree& intact, std::size_t rows) {
    for (const Channel& expected : intact.groups.at(0).channels) {
        if (expected.representation == L"implicit_linear")
            continue;
        const Values& values = tree.Find(expected.name).values;
        ASSERT_GE(values.size(), rows) << expected.name;
        for (std::size_t row = 0; row < rows; ++row)
            ASSERT_EQ(values[row], expected.values[row]) << expected.name << ", row " << row;
    }
}

TEST(DamagedData, GivesAnErrorOrValuesThatAreRightUpToTheDamage) {
    const Specimen specimens[] = {
        TextSpecimen(L"logger", L"logger.csv", false),
        TextSpecimen(L"logger", L"logger.csv", true),
        TextSpecimen(L"report", L"report.txt", false),
        TextSpecimen(L"report", L"report.txt", true),
        RecordingSpecimen(),
    };
    // Pieces with a zero byte need the `s` suffix, since a plain literal would end at the first
    // zero. `Damage` keeps only a span, so the array must outlive each use of it.
    const std::string tokens[] = {
        "\r\n", "\r", "\n",   "\r\0\n\0"s, "\0"s,  "\xFF",     "\xFF\xFE", "\0\xD8"s,    ";",
        "\"",   "#",  ",",    ".",         "+",    "-",        "---",      ":",          " ",
        "0",    "9",  "e999", "E-999",     "\x1A", "\x7F\xF0", "\xFF\xF8", "2147483648", "\r\n\r\n"};
    const TempFolder folder;
    ForEachVariant(Victim::kData, [&](std::uint64_t number) {
        // As 4 and 5 have no common factor, leaving out every fourth number still gives each
        // specimen its share: 0, 1, 2, 4 and 8 reach all five.
        const Specimen& specimen = specimens[number % std::size(specimens)];
        const std::string bytes = Damage<std::string>(number, tokens)(specimen.bytes);
        // The common prefix is what the damage left alone, and a row counts only if it ends within
        // it. With row ends at 165 and 172, a first difference at offset 170 leaves one intact
        // row. A mere cut gives the new length.
        const auto intactBytes = std::ranges::mismatch(bytes, specimen.bytes).in1 - bytes.begin();
        const auto intactRows = std::ranges::count_if(
            specimen.rowEnds, [&](std::size_t end) { return std::cmp_less_equal(end, intactBytes); });

        // Writing fails if the variant before has left the file open.
        ScriptRun run = specimen.Load(folder.Write(L"data", bytes));
        if (!LoadedOrSaidWhyNot(run)) {
            // An error is accepted only if the damage reaches into the first row or what precedes
            // it. Behind that, the load has to succeed.
            EXPECT_EQ(intactRows, 0) << run.Error()->what();
            return false;
        }
        const Tree tree = run.Tree();
        ExpectWholeChannels(tree);
        if (intactRows > 0)
            ExpectSameFirstRows(tree, specimen.intact, static_cast<std::size_t>(intactRows));
        // Small windows make reads cross many borders, while the growth with the size keeps long
        // padding from costing too many of them: 5000 bytes give a window of 53.
        const auto window = static_cast<std::uint32_t>(3 + bytes.size() / 100);
        EXPECT_TRUE(run.Tree({.window = window}) == tree) << "the values depend on the window";
        return true;
    });
}

// The folder's name differs from run to run, so it takes the place of `|` only after the damage.
std::wstring InFolder(std::wstring text, const TempFolder& folder) {
    // Only the first `|` is replaced, even if padding has repeated it, and a text that lost it
    // stays as it is. The path goes into XML, hence the escaping.
    const std::size_t at = text.find(L'|');
    return at == text.npos ? text : text.replace(at, 1, standin::EscapeXml(folder.PathOf(L"")));
}

TEST(DamagedTexts, GiveAnErrorOrTheRightValues) {
    // The damage of one text leaves the other to keep the windows of the oldest plug-ins shut.
    const HostTexts intact{
        LR"(<?xml version='1.0' encoding='UTF-16'?>
        <liropluginparameterization version='1.7'>
            <liropluginname>damaged</liropluginname><programlanguage>VBScript</programlanguage>
            <programfilename>|script.vbs</programfilename><lastexporttime>3700000000</lastexporttime>
            <templateparameters>
                <templateparameter><name>count</name><type>%3</type></templateparameter>
                <templateparameter plugininterpreted='false'>
                    <name>filename</name><type>file&#110;ame</type><required>true</required>
                </templateparameter>
                <templateparameter>
                    <defaultvalue>1.5</defaultvalue><name>factor</name><type>%5</type>
                </templateparameter>
            </templateparameters>
        </liropluginparameterization>)",
        LR"(<?xml version='1.0' encoding='UTF-16'?>
        <liropluginsourceparameterization version='1.0'>
            <sqar>true</sqar><filename>|data</filename><count>12</count><factor><![CDATA[2.5]]></factor>
        </liropluginsourceparameterization>)"};
    const std::wstring tokens[] = {L"<",
                                   L">",
                                   L"/",
                                   L"&",
                                   L"'",
                                   L"#",
                                   L"-",
                                   L"9",
                                   L" ",
                                   L"\\",
                                   L"%",
                                   L"%s",
                                   L"%1",
                                   L"\0"s,
                                   L"\xD800",
                                   L"\xFFFE",
                                   L"<a>",
                                   L"<!DOCTYPE a [<!ENTITY b '&b;'>]>",
                                   L"&#0;",
                                   L"&#x10FFFF;",
                                   L"<!--",
                                   L"<![CDATA[",
                                   L"]]>",
                                   L"<?a?>",
                                   L"<type>%9</type>",
                                   L"<type>%8204</type>",
                                   L"<type>%16387</type>",
                                   L"<type>StandIn</type>",
                                   L"<templateparameter/>",
                                   L"<templateparameters/>",
                                   L"<count>1e99</count>"};
    const TempFolder folder;
    folder.Write(L"data", "7\n-8\n9\n");
    // The script uses neither `factor` nor `count`, so damage to their values can't alter the
    // expected 7, -8, 9.
    folder.Write(L"script.vbs", R"(Sub ReadStore(factor, File, count)
        Root.ChannelGroups.Add("g").Channels.AddDirectAccessChannel File.GetStringBlock().Channels.Add("a", eI32)
        End Sub)");
    const auto loads = [&](const HostTexts& texts) {
        ScriptRun run(
            HostTexts{InFolder(texts.definition, folder), InFolder(texts.parameterization, folder)});
        if (!LoadedOrSaidWhyNot(run))
            return false;
        EXPECT_EQ(run.ValuesOf(L"a"), (Values{7, -8, 9}));
        return true;
    };
    // If even the intact texts failed to load, the errors of the variants would prove nothing.
    ASSERT_TRUE(loads(intact));
    ForEachVariant(Victim::kTexts, [&](std::uint64_t number) {
        HostTexts texts = intact;
        // Only numbers with remainder 3 modulo 4 get here, so this splits them evenly: 3 and 11
        // damage the definition, 7 and 15 the parameterization.
        std::wstring& victim = number % 8 == 3 ? texts.definition : texts.parameterization;
        victim = Damage<std::wstring>(number, tokens)(victim);
        return loads(texts);
    });
}

}  // namespace
}  // namespace liro::test
