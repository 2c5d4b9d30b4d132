/*
 * Builds the table of benchmark cases, each pairing a job that runs a generated script in the
 * plug-in with a job to compare it with. Small helpers compose the script: one describes the file
 * as a block, another publishes channels of that block. InPlugin wraps the text and a question
 * function in a closure, so building the table measures nothing and opens no file. When such a
 * closure runs, it also checks the channels it finds and throws on a difference.
 */
#include "bench/Cases.h"

#include <fstream>
#include <stdexcept>

#include "bench/IdleScript.h"
#include "bench/PlainLoops.h"
#include "host/Definition.h"
#include "host/Walk.h"

namespace liro::bench {
namespace {

using standin::DataSource;
using std::to_string;

// What one channel must deliver: the sum of some columns, row by row.
using Expected = std::vector<std::uint32_t>;

// Holds 10,000,000 values, as many as kWide, so the two differ in shape and not in amount.
constexpr DataFile kLong{Layout::kDelimited, 1'000'000, 10};
constexpr DataFile kWide{Layout::kDelimited, 10'000, 1'000};
// Is 8,000,000 x 8 x 4 = 256,000,000 bytes long, exactly the memory limit in Main.cpp, which a
// peak must stay below.
constexpr DataFile kRecords{Layout::kBinary, 8'000'000, 8};
constexpr DataFile kCopied{Layout::kDelimited, 1'000, 1'000};

// The body must end in a line break, since End Sub follows it directly.
std::string Script(const std::string& body) {
    return "Sub ReadStore(File)\nDim block, group, channel, i, j\n"
           "Set group = Root.ChannelGroups.Add(\"g\")\n" +
           body + "End Sub\n";
}

// The script counts columns from 1 while DataFile counts from 0, so pass i handles column i - 1.
// The loop variable is always i, hence one such loop cannot stand inside another.
std::string ForEachColumn(const DataFile& file, const std::string& statements, std::uint32_t first = 1) {
    return "For i = " + to_string(first) + " To " + to_string(file.columns) + "\n" + statements + "\nNext\n";
}

// Describes the whole file as `block`.
std::string DescribeBlock(const DataFile& file) {
    const std::string addDouble = "Set channel = block.Channels.Add(\"c\" & i, eR64)";
    switch (file.layout) {
    case Layout::kDelimited:
        return "Set block = File.GetStringBlock()\n" + ForEachColumn(file, addDouble);
    case Layout::kUtf16:
        return "File.Formatter.Delimiters = \";\"\nFile.Formatter.DecimalPoint = \",\"\n"
               "File.Formatter.LineFeeds = vbCrLf\nSet block = File.GetStringBlock()\n" +
               ForEachColumn(file, addDouble);
    case Layout::kMixed:
        // The time and text channels are added by hand as items 1 and 2, so the loop starts at 3.
        // Item i then still stands for column i - 1.
        return "File.Formatter.TimeFormat = \"YYYY-MM-DD hh:mm:ss.fff\"\nSet block = File.GetStringBlock()\n"
               "block.Channels.Add \"time\", eTime\nblock.Channels.Add \"text\", eString\n" +
               ForEachColumn(file, addDouble, 3);
    case Layout::kFixedWidth:
        return "Set block = File.GetFixedWidthBlock()\n" +
               ForEachColumn(file,
                             addDouble + "\nchannel.Formatter.CharacterCount = " + to_string(kFieldWidth));
    // Takes kBinary and kSparse, which are both records of floats without separators.
    default:
        return "Set block = File.GetBinaryBlock()\n" +
               ForEachColumn(file, "block.Channels.Add \"c\" & i, eR32");
    }
}

// `index` is script text: a number counted from 1, or the variable i inside ForEachColumn.
std::string Publish(const std::string& index) {
    return "group.Channels.AddDirectAccessChannel block.Channels.Item(" + index + ")\n";
}

// Loads the script, lets `ask` put the host's questions, and gives the time spent inside the plug-in.
Job InPlugin(const DataFile& file, const std::string& body, const std::function<void(DataSource&)>& ask) {
    // The closure copies its captures, since it runs after this function has returned. It expects
    // the data file to exist already; Measure in Main.cpp makes it beforehand.
    return {file, [=] {
                const std::filesystem::path script = std::filesystem::absolute("case.vbs");
                // The temporary stream closes at the end of this statement, so the script is
                // complete on disk before the source is loaded. Each run overwrites the same file,
                // so two runs must not overlap in one folder.
                std::ofstream(script) << Script(body);
                const standin::PluginLibrary library;
                DataSource source(library);
                source.Load(standin::MakeDefinition(script, L"1.7", true),
                            standin::MakeParameterization(file.Path().wstring()));
                ask(source);
                return source.Seconds();
            }};
}

// The sum is compared exactly, and floating-point sums depend on order. A row's columns are
// therefore added first, then the rows from 0 upwards: for columns 0 and 1 the total grows by a +
// b per row, not by a and then by b.
void CheckChannel(const standin::ChannelSummary& got, const DataFile& file, const Expected& columns) {
    double sum = 0;
    for (std::uint32_t row = 0; row < file.rows; ++row) {
        double value = 0;
        for (const std::uint32_t column : columns)
            value += file.Number(row, column);
        sum += value;
    }
    if (got.rows != file.rows || got.valid != file.rows || got.sum != sum)
        throw std::runtime_error("wrong count or sum in channel " + standin::ToUtf8(got.name));
}

// `shape` holds the values in the rows and columns that the channels have.
auto PullAndCheck(const DataFile& shape, const std::vector<Expected>& expected) {
    return [=](DataSource& source) {
        const auto channels = AllChannels(source);
        // Keeps expected[i] in range below. Channels are matched by position, so the script must
        // publish them in the order of `expected`.
        if (channels.size() != expected.size())
            throw std::runtime_error("wrong number of channels");
        for (std::size_t i = 0; i < channels.size(); ++i)
            CheckChannel(Summarize(source, channels[i]), shape, expected[i]);
    };
}

// Time and text columns are included: DataFile::Number gives 0 for them, so their sum must be 0
// while their counts must still be full.
std::vector<Expected> EveryColumn(const DataFile& file) {
    std::vector<Expected> expected;
    for (std::uint32_t column = 0; column < file.columns; ++column)
        expected.push_back({column});
    return expected;
}

Job Loop(const DataFile& file) {
    return {file, [=] { return TimePlainLoop(file); }};
}

Job WholeBlock(const DataFile& file) {
    return InPlugin(file, DescribeBlock(file) + ForEachColumn(file, Publish("i")),
                    PullAndCheck(file, EveryColumn(file)));
}

// Describes the whole block but publishes just the given columns, which count from 0: column 500
// becomes Item(501).
Job SomeColumns(const DataFile& file, const Expected& columns) {
    std::string body = DescribeBlock(file);
    std::vector<Expected> expected;
    for (const std::uint32_t column : columns) {
        body += Publish(to_string(column + 1));
        expected.push_back({column});
    }
    return InPlugin(file, body, PullAndCheck(file, expected));
}

// Expects one channel whose rows hold the sum of columns 0 and 1, not two channels.
Job SumOfTwo(const DataFile& file) {
    return InPlugin(
        file,
        DescribeBlock(file) +
            "Set channel = group.Channels.AddProcessedChannel(\"sum\", eR64, eAddProcessor)\n"
            "channel.Channels.Add block.Channels.Item(1)\nchannel.Channels.Add block.Channels.Item(2)\n",
        PullAndCheck(file, {{0, 1}}));
}

// A record is 8 x 4 = 32 bytes, so 5 << 25 records make 5 GiB and 5 << 5 make 5 KiB. The check
// asks for row counts and pulls no values.
Job LoadOnly(std::uint32_t records) {
    const DataFile file{Layout::kSparse, records, 8};
    return InPlugin(file, DescribeBlock(file) + ForEachColumn(file, Publish("i")), [=](DataSource& source) {
        for (const standin::Instance& channel : AllChannels(source)) {
            if (RowsOf(source, channel) != records)
                throw std::runtime_error("wrong number of rows");
        }
    });
}

// Channels of one value each, made by `add`, found again by index and by name, and walked with their
// properties.
Job ManyChannels(std::uint32_t count, bool directAccess) {
    const DataFile file{Layout::kBinary, 1, count};
    // Both ways name the channels c1, c2 and so on. The explicit one reads the floats in file
    // order, so channel i receives column i - 1, as EveryColumn expects.
    const std::string add = directAccess ? DescribeBlock(file) + ForEachColumn(file, Publish("i"))
                                         : ForEachColumn(file,
                                                         "Set channel = group.Channels.Add(\"c\" & i, eR32)\n"
                                                         "channel.Values(1) = File.GetNextBinaryValue(eR32)");
    // The channels were named with a small c and are looked up with a capital C, so the lookup by
    // name must ignore case.
    const std::string find = ForEachColumn(
        file,
        "If group.Channels.Item(i).Name <> group.Channels.Item(\"C\" & i).Name Then RaiseError \"lost\"");
    return InPlugin(file, add + find, [=](DataSource& source) {
        PullAndCheck(file, EveryColumn(file))(source);
        for (const standin::Instance& channel : AllChannels(source))
            source.Properties(channel);
    });
}

Case CopyByScript() {
    // j counts the values already copied. The first line fills rows 1 to 1,000, the second 1,001
    // to 2,000, and the loop ends when j reaches 1,000,000.
    const std::string body =
        "Set channel = group.Channels.Add(\"copy\", eR64)\nj = 0\n"
        "Do While j < " +
        to_string(kCopied.rows * kCopied.columns) + "\n" +
        ForEachColumn(kCopied, "channel.Values(j + i) = File.GetNextStringValue(eR64)") +
        "File.SkipLine\nj = j + " + to_string(kCopied.columns) + "\nLoop\n";
    // The copy is one long column, and a number depends on its place alone: row 2,345 here equals
    // row 2, column 345 of kCopied. This shape serves the check and is never written to disk.
    const DataFile oneColumn{kCopied.layout, kCopied.rows * kCopied.columns, 1};
    return {"a script copies 1,000,000 values / the same on an idle object",
            1.5,
            InPlugin(kCopied, body, PullAndCheck(oneColumn, {{0}})),
            {kCopied, [=] { return TimeIdleScript(Script(body)); }}};
}

}  // namespace

std::vector<Case> AllCases() {
    constexpr DataFile kFixed{Layout::kFixedWidth, 1'000'000, 10};
    constexpr DataFile kWideRecords{Layout::kBinary, 64'000, 1'000};
    // Main.cpp names a case to its child processes by its position in this list. In the growth
    // cases the job is ten times its reference: cost in proportion gives a ratio near 10, within
    // the limits of 12 and 15, while quadratic cost would give about 100.
    return {
        {"delimited, 1,000,000 x 10 / its loop", 2, WholeBlock(kLong), Loop(kLong)},
        {"delimited, 10,000 x 1,000 / its loop", 2.5, WholeBlock(kWide), Loop(kWide)},
        {"UTF-16, decimal comma, CR LF / the first loop", 3, WholeBlock({Layout::kUtf16, 1'000'000, 10}),
         Loop(kLong)},
        {"time stamp, quoted text, 8 numbers / the first loop", 4,
         WholeBlock({Layout::kMixed, 1'000'000, 10}), Loop(kLong)},
        {"fixed width, 1,000,000 x 10 / its loop", 2, WholeBlock(kFixed), Loop(kFixed)},
        {"binary, 8,000,000 x 8 / its loop", 2.5, WholeBlock(kRecords), Loop(kRecords)},
        {"binary, 64,000 x 1,000 / its loop", 2.5, WholeBlock(kWideRecords), Loop(kWideRecords)},
        {"sum of two delimited channels / reading the two", 1.5, SumOfTwo(kLong), SomeColumns(kLong, {0, 1})},
        {"sum of two binary channels / reading the two", 1.5, SumOfTwo(kRecords),
         SomeColumns(kRecords, {0, 1})},
        CopyByScript(),
        {"one channel of 10,000 x 1,000 alone / the loop", 1, SomeColumns(kWide, {500}), Loop(kWide)},
        {"growth: delimited, 10,000,000 rows / 1,000,000", 12,
         WholeBlock({Layout::kDelimited, 10'000'000, 10}), WholeBlock(kLong)},
        {"growth: 50,000 explicit channels / 5,000", 15, ManyChannels(50'000, false),
         ManyChannels(5'000, false)},
        {"growth: 50,000 block channels / 5,000", 15, ManyChannels(50'000, true), ManyChannels(5'000, true)},
        // The same time; the limit only leaves room for noise.
        {"loading a binary block of 5 GiB / of 5 KiB", 1.5, LoadOnly(5 << 25), LoadOnly(5 << 5)},
    };
}

}  // namespace liro::bench
