#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/Walk.h"
#include "support/ScriptRun.h"

namespace liro::test {
namespace {

// The values of one input as a processor takes them, scaled; none where the input has no value.
using Column = std::vector<std::optional<double>>;

enum class Kind { kConcat, kSum, kProduct };

// What the guide promises: a concatenation holds its inputs one after another; a sum and a product are as
// long as their longest input, and at each position combine the inputs that reach it. A sum passes over
// missing values and always has one; a product has none where an input that reaches it has none.
Values Expected(Kind kind, const std::vector<Column>& inputs) {
    Values result;
    if (kind == Kind::kConcat) {
        for (const Column& input : inputs) {
            for (const std::optional<double>& value : input)
                result.push_back(value ? Value(*value) : kNone);
        }
        return result;
    }
    std::size_t length = 0;
    for (const Column& input : inputs)
        length = std::max(length, input.size());
    for (std::size_t i = 0; i < length; ++i) {
        double combined = kind == Kind::kSum ? 0 : 1;
        bool valid = true;
        for (const Column& input : inputs) {
            if (i >= input.size())
                continue;
            if (!input[i])
                valid = valid && kind == Kind::kSum;
            else
                combined = kind == Kind::kSum ? combined + *input[i] : combined * *input[i];
        }
        result.push_back(valid ? Value(combined) : kNone);
    }
    return result;
}

class Draw {
public:
    explicit Draw(std::uint32_t seed) : m_engine(seed) {}
    int Between(int low, int high) { return low + static_cast<int>(m_engine() % (high - low + 1)); }
    bool Chance(int percent) { return Between(1, 100) <= percent; }

private:
    std::mt19937 m_engine;
};

// The records of the data file: one field of each type, small enough that every sum and product is exact.
struct Field {
    const char* type;
    int width;
    int low, high;
};
constexpr Field kFields[] = {
    {"eI16", 2, -300, 300}, {"eI32", 4, -3000, 3000}, {"eByte", 1, 0, 255}, {"eI8", 1, -128, 127}};
constexpr int kFieldCount = 4;
constexpr int kRecordWidth = 8;
constexpr int kRecords = 70'000;
// What a sum or a product takes of its inputs at a time.
constexpr int kPiece = 32'768;

struct Scaling {
    const char* factorText;
    double factor;
    const char* offsetText;
    double offset;
};
constexpr Scaling kScalings[] = {{"2", 2, "1", 1}, {"-0.5", -0.5, "0", 0}, {"0.25", 0.25, "-3", -3}};

struct Case {
    Kind kind;
    std::vector<Column> inputs;
    std::string script;
};

class Batch {
public:
    explicit Batch(std::uint32_t seed) : m_draw(seed), m_records(kRecords) {
        for (auto& record : m_records) {
            for (int f = 0; f < kFieldCount; ++f) {
                record[f] = m_draw.Between(kFields[f].low, kFields[f].high);
                for (int byte = 0; byte < kFields[f].width; ++byte)
                    m_data += static_cast<char>((record[f] >> (8 * byte)) & 0xFF);
            }
        }
        // The file may end inside a record, which no block then has.
        m_data.append(m_draw.Between(0, kRecordWidth - 1), '\x7F');
    }

    const std::string& Data() const { return m_data; }

    Case Next(int number) {
        Case drawn{static_cast<Kind>(m_draw.Between(0, 2)), {}, {}};
        const char* const processors[] = {"eConcatProcessor", "eAddProcessor", "eMultiplyProcessor"};
        std::string adds;
        std::optional<std::vector<Column>> fields;
        for (int count = m_draw.Chance(5) ? 0 : m_draw.Between(1, 4); count > 0; --count) {
            if (m_draw.Chance(40)) {
                if (!fields)
                    fields = AddBlock(drawn.script);
                const int f = m_draw.Between(0, kFieldCount - 1);
                adds += "p.Channels.Add f" + std::to_string(f) + "\n";
                drawn.inputs.push_back((*fields)[f]);
            } else {
                const std::string stored = "s" + std::to_string(count);
                AddStored(stored, drawn.inputs.emplace_back(), drawn.script);
                adds += "p.Channels.Add " + stored + "\n";
            }
        }
        drawn.script += "Set p = Channels().AddProcessedChannel(\"p" + std::to_string(number) + "\", eR64, " +
                        processors[static_cast<int>(drawn.kind)] + ")\n" + adds;
        return drawn;
    }

private:
    // An explicit channel of halves, some of them Null.
    void AddStored(const std::string& channel, Column& column, std::string& script) {
        std::string values;
        for (int length = m_draw.Between(0, 9); length > 0; --length) {
            const int halves = m_draw.Between(-20, 20);
            const bool missing = m_draw.Chance(25);
            values += (values.empty() ? "" : ", ") +
                      (missing ? std::string("Null") : std::to_string(halves) + "/2");
            column.push_back(missing ? std::nullopt : std::optional(halves / 2.0));
        }
        script += "Set " + channel + " = Stored(Array(" + values + "))\n";
        Scale(channel, column, script);
    }

    // A binary block with one channel of each field, f0 to f3. Most are short and lie at the file's end, and
    // may count more records than the file holds whole; a few are long enough that a sum or a product takes
    // them in several pieces. Some have one channel read before the length changes: that channel keeps no
    // more values than it had then.
    std::vector<Column> AddBlock(std::string& script) {
        const bool isLong = m_draw.Chance(10);
        const int first = isLong ? m_draw.Between(0, 1000) : m_draw.Between(kRecords - 30, kRecords);
        const int held = kRecords - first;
        const auto drawLength = [&] {
            return isLong && m_draw.Chance(50) ? m_draw.Between(kPiece - 8, kPiece + 8)
                                               : m_draw.Between(0, held + 3);
        };
        int length = m_draw.Chance(30) ? held : drawLength();
        script +=
            "Set block = File.GetBinaryBlock()\nblock.Position = " + std::to_string(first * kRecordWidth) +
            "\n";
        if (length != held || m_draw.Chance(50))
            script += "block.BlockLength = " + std::to_string(length) + "\n";
        for (int f = 0; f < kFieldCount; ++f)
            script += "Set f" + std::to_string(f) + " = block.Channels.Add(\"f\", " + kFields[f].type + ")\n";
        std::vector<int> lengths(kFieldCount, length);
        if (std::min(length, held) > 0 && m_draw.Chance(50)) {
            const int read = m_draw.Between(0, kFieldCount - 1);
            const int before = length;
            length = drawLength();
            std::ranges::fill(lengths, length);
            lengths[read] = std::min(before, length);
            script += "x = f" + std::to_string(read) +
                      ".Values(1)\nblock.BlockLength = " + std::to_string(length) + "\n";
        }
        std::vector<Column> fields(kFieldCount);
        for (int f = 0; f < kFieldCount; ++f) {
            for (int r = 0; r < std::min(lengths[f], held); ++r)
                fields[f].push_back(m_records[first + r][f]);
            Scale("f" + std::to_string(f), fields[f], script);
        }
        return fields;
    }

    void Scale(const std::string& channel, Column& column, std::string& script) {
        if (!m_draw.Chance(20))
            return;
        const Scaling& scaling = kScalings[m_draw.Between(0, 2)];
        script += channel + ".Factor = " + scaling.factorText + "\n" + channel +
                  ".Offset = " + scaling.offsetText + "\n";
        for (std::optional<double>& value : column) {
            if (value)
                value = *value * scaling.factor + scaling.offset;
        }
    }

    Draw m_draw;
    std::vector<std::array<int, kFieldCount>> m_records;
    std::string m_data;
};

const std::string kHelpers = R"(
Function Channels()
    If Root.ChannelGroups.Count = 0 Then Root.ChannelGroups.Add "g"
    Set Channels = Root.ChannelGroups.Item(1).Channels
End Function

Function Stored(values)
    Dim channel, value
    Set channel = Channels().Add("in", eR64)
    For Each value In values
        channel.Values(channel.Size + 1) = value
    Next
    Set Stored = channel
End Function
)";

// The host's pull of a channel, `window` values at a time: the rows it announces and the values it gets,
// none where the flag is 0. Each window must come whole, as the host asked for no more than there are.
struct Pulled {
    std::uint32_t rows = 0;
    Values values;
};

Pulled Pull(standin::DataSource& source, const standin::Instance& channel, std::uint32_t window) {
    Pulled pulled{standin::RowsOf(source, channel), {}};
    std::optional<std::size_t> cut;
    standin::PullValues(source, channel, {.window = window}, [&](const auto& array, auto flags) {
        if (!cut && static_cast<std::size_t>(array.GetCount()) <
                        std::min<std::size_t>(window, pulled.rows - pulled.values.size()))
            cut = pulled.values.size();
        Values values = standin::ToValues(array);
        for (std::size_t i = 0; i < values.size(); ++i)
            pulled.values.push_back(flags.empty() || flags[i] != 0 ? std::move(values[i]) : kNone);
    });
    if (cut)
        ADD_FAILURE() << "a window cut short at value " << *cut + 1 << " in windows of " << window;
    return pulled;
}

// Where the values that the host got first differ from those expected; empty when none does.
std::string Difference(const Values& got, const Values& expected) {
    const auto [mine, theirs] = std::ranges::mismatch(got, expected);
    if (mine == got.end() && theirs == expected.end())
        return {};
    std::ostringstream text;
    text << got.size() << " values for " << expected.size() << "; value " << mine - got.begin() + 1 << " is ";
    text << (mine == got.end() ? "missing" : mine->ToString()) << " for ";
    text << (theirs == expected.end() ? "none" : theirs->ToString());
    return text.str();
}

// Concatenations, sums and products of drawn inputs, as the host pulls them: explicit channels with missing
// values, and binary channels whose block may change its length after a first read. Each batch of cases is
// one script over one data file.
TEST(ProcessedChannel, GivesWhatTheGuideSaysForDrawnInputs) {
    constexpr int kCases = 30;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        Batch batch(seed);
        std::vector<Case> cases;
        std::string script = "File.Formatter.ByteOrder = eLittleEndian\n";
        for (int number = 0; number < kCases; ++number)
            script += cases.emplace_back(batch.Next(number)).script;
        ScriptRun run(script, {.data = batch.Data(), .globals = kHelpers});
        std::map<std::wstring, standin::Instance> channels;
        for (const standin::Instance& channel : standin::AllChannels(run.Source()))
            channels.emplace(standin::TextOf(run.Source(), channel, L"name"), channel);
        for (int number = 0; number < kCases; ++number) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", p" + std::to_string(number) + ":\n" +
                         cases[number].script);
            const Values expected = Expected(cases[number].kind, cases[number].inputs);
            const standin::Instance& channel = channels.at(L"p" + std::to_wstring(number));
            // A long channel in small windows would take the host too many requests.
            const bool isLong = expected.size() > kPiece;
            const std::uint32_t windows[] = {isLong ? 40'000u : 1u, isLong ? 50'001u : 3 + seed % 5,
                                             standin::kWindow};
            for (const std::uint32_t window : windows) {
                try {
                    const Pulled pulled = Pull(run.Source(), channel, window);
                    EXPECT_EQ(pulled.rows, expected.size()) << "in windows of " << window;
                    EXPECT_EQ(Difference(pulled.values, expected), "") << "in windows of " << window;
                } catch (const std::exception& error) {
                    ADD_FAILURE() << error.what() << " in windows of " << window;
                }
            }
        }
    }
}

}  // namespace
}  // namespace liro::test
