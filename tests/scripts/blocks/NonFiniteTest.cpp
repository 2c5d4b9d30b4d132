#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "host/Walk.h"
#include "support/ScriptRun.h"

namespace liro::test {
namespace {

// Texts that a file may hold: as C's printf, NumPy, R and loggers write a missing or an overflowed float,
// numbers, and texts that only look alike.
const char* const kSpellings[] = {
    "nan",
    "NaN",
    "-nan",
    "NAN",
    "inf",
    "-inf",
    "Inf",
    "+INF",
    "-Infinity",
    "infinity",
    "1.5",
    "-2",
    "12.25",
    "0",
    "7",
    "Info",
    "Nancy",
    "n/a",
    "-",
    "nan1",
    "",
    // Thousands separators inside a word or a number, and a sign apart from its word.
    "n an",
    "i nf",
    "inf.",
    ".nan",
    "1 234",
    "-1.234",
    "- inf",
};

enum class TypeClass { kReal, kFloat, kInteger, kText };

const struct {
    const char* name;
    TypeClass kind;
} kTypes[] = {
    {"eR64", TypeClass::kReal},    {"eR32", TypeClass::kFloat},   {"eI32", TypeClass::kInteger},
    {"eI16", TypeClass::kInteger}, {"eI64", TypeClass::kInteger}, {"eString", TypeClass::kText},
};

// One cell as the data file holds it: its text, quoted or not, and the blanks, tabs and trim characters
// around it.
struct Cell {
    std::string text;
    bool quoted = false;
    std::string before, behind;
};

using Row = std::vector<Cell>;

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A number's text as the guide reads it: the number at its start, behind white space, with the thousands
// separators dropped, and anything after it ignored; no number is 0. A word for no finite number, "nan",
// "inf" or "infinity" in any case behind a sign or none, is a whole text but for blanks, tabs and trim
// characters around it in any mix; the symbols play no part in it, so that a separator inside makes none.
struct Reading {
    double real = 0;
    std::int64_t integer = 0;
    bool isWord = false;
};

// The characters of a set, each behind a backslash, for a regex's bracket.
std::string Bracketed(const std::string& set) {
    std::string bracket;
    for (const char c : set)
        bracket += std::string("\\") + c;
    return bracket;
}

Reading Read(const std::string& text, const std::string& trims = "", const std::string& separator = "") {
    // One pattern for each set of trim characters, since a regex takes long to make.
    static std::map<std::string, std::regex> words;
    const std::string around = "[\\s" + Bracketed(trims) + "]*";
    const std::regex& word =
        words.try_emplace(trims, around + "([+-]?)(nan|inf|infinity)" + around, std::regex::icase)
            .first->second;
    static const std::regex real(R"(\s*[+-]?(\d+(\.\d*)?|\.\d+))");
    static const std::regex integer(R"(\s*[+-]?\d+)");
    std::smatch match;
    if (std::regex_match(text, match, word)) {
        const double magnitude = Lower(match[2]) == "nan" ? std::numeric_limits<double>::quiet_NaN()
                                                          : std::numeric_limits<double>::infinity();
        return {match[1] == "-" ? -magnitude : magnitude, 0, true};
    }
    std::string number;
    for (const char c : text) {
        if (separator.find(c) == std::string::npos)
            number += c;
    }
    Reading reading;
    if (std::regex_search(number, match, real, std::regex_constants::match_continuous))
        reading.real = std::strtod(match.str().c_str(), nullptr);
    if (std::regex_search(number, match, integer, std::regex_constants::match_continuous))
        reading.integer = std::strtoll(match.str().c_str(), nullptr, 10);
    return reading;
}

// The rule: every reader cuts the trim characters off both ends of a text. The no-value sign, compared
// ignoring case, quoted or not, gives no value in every type; so does an empty field but for a text. A word
// for no finite number is that NaN or infinity as a float or a double, and no value as an integer. Other
// text that is no number is a valid 0.
struct Model {
    std::string noValueSign, trims, separator;

    std::string Cut(const std::string& text) const {
        const std::size_t first = text.find_first_not_of(trims);
        return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(trims) + 1 - first);
    }

    bool IsSign(const std::string& text) const {
        return !noValueSign.empty() && Lower(text) == Lower(noValueSign);
    }

    // A cell of a string block, as the file holds it but for quotes.
    Value InBlock(const std::string& cell, TypeClass kind) const {
        const std::string text = Cut(cell);
        if (IsSign(text) || (text.empty() && kind != TypeClass::kText))
            return kNone;
        return Converted(text, kind, false);
    }

    // What GetNextStringValue gives: Null for a word, and the empty text for the sign.
    Value Read(const std::string& cell, TypeClass kind) const {
        const std::string text = Cut(cell);
        if (IsSign(text) || text.empty())
            return kind == TypeClass::kText ? Value(L"") : kNone;
        return Converted(text, kind, true);
    }

    // What ParseString gives: Null for the sign, which no sign is equal to the empty text, and for a word.
    Value Parsed(const std::string& cell, TypeClass kind) const {
        const std::string text = Cut(cell);
        if (Lower(text) == Lower(noValueSign))
            return kNone;
        return Converted(text, kind, true);
    }

    // A field of a fixed-width block, which knows no no-value sign and no empty field.
    Value InField(const std::string& field, TypeClass kind) const {
        return Converted(Cut(field), kind, false);
    }

    Value Converted(const std::string& text, TypeClass kind, bool nullForWord) const {
        if (kind == TypeClass::kText)
            return std::wstring(text.begin(), text.end());
        const Reading reading = test::Read(text, trims, separator);
        if (reading.isWord && (nullForWord || kind == TypeClass::kInteger))
            return kNone;
        if (kind == TypeClass::kInteger)
            return reading.integer;
        return kind == TypeClass::kFloat ? Value(static_cast<float>(reading.real)) : Value(reading.real);
    }
};

// Equal, and a NaN with the same sign.
testing::AssertionResult Same(const Values& got, const Values& expected) {
    if (got != expected)
        return testing::AssertionFailure()
               << testing::PrintToString(got) << " against " << testing::PrintToString(expected);
    // Two NaNs are equal values, whatever their signs.
    for (std::size_t i = 0; i < got.size(); ++i) {
        const double number = got[i].Number();
        if (std::isnan(number) && std::signbit(number) != std::signbit(expected[i].Number()))
            return testing::AssertionFailure() << "the sign of the NaN at " << i;
    }
    return testing::AssertionSuccess();
}

class Damaged {
public:
    explicit Damaged(unsigned seed) : m_random(seed) {}

    std::size_t Below(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random);
    }

    // Cells with blanks, tabs and trim characters around them in any mix; a quoted one only with trim
    // characters, which the quote must follow to count.
    std::vector<Row> Rows(std::size_t rows, std::size_t columns, const std::string& trims,
                          const std::string& noValueSign) {
        std::vector<Row> table(rows);
        for (Row& row : table) {
            for (std::size_t c = 0; c < columns; ++c) {
                Cell cell{.text = Below(6) == 0 && !noValueSign.empty()
                                      ? SignSpelled(noValueSign)
                                      : kSpellings[Below(std::size(kSpellings))],
                          .quoted = Below(3) == 0,
                          .before = {},
                          .behind = {}};
                const std::string padding = cell.quoted ? trims : " \t" + trims;
                if (!padding.empty() && Below(2) == 0) {
                    cell.before = Padding(padding);
                    cell.behind = Padding(padding);
                }
                row.push_back(cell);
            }
        }
        return table;
    }

    // As damage comes: a separator lost, one added, or a quote lost.
    void Damage(std::vector<Row>& table) {
        for (Row& row : table) {
            if (Below(4) != 0)
                continue;
            const std::size_t c = Below(row.size());
            Cell& cell = row[c];
            switch (Below(3)) {
            case 0:
                if (c + 1 < row.size() && !cell.quoted && !row[c + 1].quoted) {
                    cell.text += cell.behind + row[c + 1].before + row[c + 1].text;
                    cell.behind = row[c + 1].behind;
                    row.erase(row.begin() + static_cast<std::ptrdiff_t>(c) + 1);
                }
                break;
            case 1:
                if (!cell.quoted && cell.text.size() > 1) {
                    const std::size_t at = 1 + Below(cell.text.size() - 1);
                    Cell second{
                        .text = cell.text.substr(at), .quoted = false, .before = {}, .behind = cell.behind};
                    cell.text.resize(at);
                    cell.behind.clear();
                    row.insert(row.begin() + static_cast<std::ptrdiff_t>(c) + 1, second);
                }
                break;
            default:
                // Without its opening sign, the closing one is a character of a plain text.
                if (cell.quoted && !cell.text.empty()) {
                    cell.quoted = false;
                    cell.text += '"';
                    cell.behind.clear();
                }
            }
        }
    }

private:
    // Up to three of the characters, in any order; none at times.
    std::string Padding(const std::string& characters) {
        std::string padding(Below(4), ' ');
        for (char& c : padding)
            c = characters[Below(characters.size())];
        return padding;
    }

    std::string SignSpelled(const std::string& sign) {
        std::string text = sign;
        for (char& c : text)
            c = static_cast<char>(Below(2) ? std::toupper(static_cast<unsigned char>(c))
                                           : std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    std::mt19937 m_random;
};

std::string Line(const Row& row) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
        const Cell& cell = row[c];
        line +=
            (c ? ";" : "") + cell.before + (cell.quoted ? "\"" + cell.text + "\"" : cell.text) + cell.behind;
    }
    return line + "\n";
}

// A VBScript expression of the text.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"'    ? std::string("\"\"")
                  : c == '\t' ? std::string("\" & vbTab & \"")
                              : std::string(1, c);
    return quoted + "\"";
}

// Reads a table through every reader, each in each type: a string block ("d"), GetNextStringValue ("n"),
// ParseString of each cell's text ("p"), and a fixed-width block of the cells before the damage ("w"); and
// the numbers that the model expects through a binary block of doubles and floats ("x").
const std::string kReadAll = R"(
    Sub ReadAll(File, texts, fixedPath, binaryPath, rows, columns, width, types, typeNames, separator)
        Dim g, t, c, r, block, v, f, ch, bin, read, parsed
        If separator <> "" Then File.Formatter.ThousandSeparator = separator
        Set g = Root.ChannelGroups.Add("g")
        For t = 0 To UBound(types)
            File.Position = 0
            Set block = File.GetStringBlock()
            For c = 0 To columns - 1
                g.Channels.AddDirectAccessChannel block.Channels.Add("d" & c & typeNames(t), types(t))
            Next
            Set f = OpenFile(fixedPath)
            f.Formatter.TrimCharacters = File.Formatter.TrimCharacters
            If separator <> "" Then f.Formatter.ThousandSeparator = separator
            Set block = f.GetFixedWidthBlock()
            For c = 0 To columns - 1
                Set ch = block.Channels.Add("w" & c & typeNames(t), types(t))
                ch.Formatter.CharacterCount = width
                g.Channels.AddDirectAccessChannel ch
            Next
            ReDim read(columns - 1), parsed(columns - 1)
            For c = 0 To columns - 1
                Set read(c) = g.Channels.Add("n" & c & typeNames(t), types(t))
                Set parsed(c) = g.Channels.Add("p" & c & typeNames(t), types(t))
            Next
            File.Position = 0
            For r = 1 To rows
                For c = 0 To columns - 1
                    v = File.GetNextStringValue(types(t))
                    If IsEmpty(v) Then v = Null
                    read(c).Values(r) = v
                    parsed(c).Values(r) = File.Formatter.ParseString(texts((r - 1) * columns + c), types(t))
                Next
                File.SkipLine
            Next
        Next
        Set bin = OpenFile(binaryPath).GetBinaryBlock()
        For c = 0 To columns - 1
            g.Channels.AddDirectAccessChannel bin.Channels.Add("x" & c & "eR64", eR64)
            g.Channels.AddDirectAccessChannel bin.Channels.Add("x" & c & "eR32", eR32)
        Next
    End Sub)";

// Every reader reads a word for NaN or an infinity as a binary block of that float gives it, in a floating
// channel, as no value in an integer one, and as Null where a script receives it; the no-value sign wins,
// quoted or not. Blanks, tabs and trim characters may stand around the word in any mix, and a thousands
// separator inside it makes none. Damage as it comes moves and joins texts but changes no rule.
TEST(NonFinite, EveryReaderReadsTheWordsAsABinaryBlockOfThatFloat) {
    constexpr std::size_t kRows = 8, kColumns = 5, kWidth = 16;
    const TempFolder folder;
    for (unsigned seed = 0; seed < 32 && !HasFailure(); ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Damaged random(seed);
        // No trim characters and one delimiter let a block take its fast path.
        const std::string trims = std::array{"", " ", "*", " *", "*\t"}[random.Below(5)];
        const std::string separator = std::array{"", " ", "."}[random.Below(3)];
        const std::string noValueSign = std::array{"", "NAN", "n/a"}[random.Below(3)];
        const std::string delimiters = random.Below(2) ? ";" : ";|!&~^";
        const bool utf16 = random.Below(2);
        const Model model{noValueSign, trims, separator};
        SCOPED_TRACE(testing::Message()
                     << "trimming " << Quoted(trims) << ", separator " << Quoted(separator));

        const std::vector<Row> clean = random.Rows(kRows, kColumns, trims, noValueSign);
        std::vector<Row> table = clean;
        random.Damage(table);
        // A cell as the file holds it but for its quotes, and a field as a fixed-width file holds it.
        const auto unquoted = [](const Cell& cell) {
            return cell.quoted ? cell.text : cell.before + cell.text + cell.behind;
        };
        const auto whole = [](const Cell& cell) { return cell.before + cell.text + cell.behind; };

        std::string data, fixed, binary, texts;
        for (const Row& row : table)
            data += Line(row);
        for (const Row& row : clean) {
            for (const Cell& cell : row) {
                fixed += std::string(kWidth - whole(cell).size(), ' ') + whole(cell);
                texts += (texts.empty() ? "" : ", ") + Quoted(whole(cell));
            }
            fixed += "\n";
        }
        // The numbers that the model reads in each cell of the damaged table, as a binary file holds them.
        for (const Row& row : table) {
            for (std::size_t c = 0; c < kColumns; ++c) {
                const std::string text = c < row.size() ? model.Cut(unquoted(row[c])) : "";
                const double real = test::Read(text, trims, separator).real;
                const auto asFloat = static_cast<float>(real);
                binary.append(reinterpret_cast<const char*>(&real), sizeof real);
                binary.append(reinterpret_cast<const char*>(&asFloat), sizeof asFloat);
            }
        }
        const std::wstring fixedPath = folder.Write(L"fixed" + std::to_wstring(seed) + L".txt", fixed);
        const std::wstring binaryPath = folder.Write(L"binary" + std::to_wstring(seed) + L".bin", binary);

        std::string typeList, nameList;
        for (const auto& type : kTypes) {
            typeList += (typeList.empty() ? "" : ", ") + std::string(type.name);
            nameList += (nameList.empty() ? "\"" : ", \"") + std::string(type.name) + "\"";
        }
        const std::string body = "With File.Formatter : .Delimiters = \"" + delimiters +
                                 "\" : .TrimCharacters = " + Quoted(trims) + " : .NoValueSign = \"" +
                                 noValueSign + "\" : End With\n" + "ReadAll File, Array(" + texts + "), \"" +
                                 std::string(fixedPath.begin(), fixedPath.end()) + "\", \"" +
                                 std::string(binaryPath.begin(), binaryPath.end()) + "\", " +
                                 std::to_string(kRows) + ", " + std::to_string(kColumns) + ", " +
                                 std::to_string(kWidth) + ", Array(" + typeList + "), Array(" + nameList +
                                 "), " + Quoted(separator);
        ScriptRun run(body, {.data = utf16 ? Utf16Bytes(std::wstring(data.begin(), data.end())) : data,
                             .globals = kReadAll});
        const standin::Tree tree = run.Tree();
        const auto values = [&](const std::string& prefix, std::size_t c, const char* type) {
            const std::string name = prefix + std::to_string(c) + type;
            return tree.Find(std::wstring(name.begin(), name.end())).values;
        };

        for (std::size_t c = 0; c < kColumns; ++c) {
            const Values binaryReal = values("x", c, "eR64"), binaryFloat = values("x", c, "eR32");
            for (const auto& type : kTypes) {
                SCOPED_TRACE(testing::Message() << "column " << c << " as " << type.name);
                Values block, read, parsed, field;
                for (std::size_t r = 0; r < kRows; ++r) {
                    const Row& row = table[r];
                    const Cell& original = clean[r][c];
                    if (c < row.size()) {
                        Value inBlock = model.InBlock(unquoted(row[c]), type.kind);
                        // The number that the model has for a cell is the binary block's.
                        if (!inBlock.IsNone() &&
                            (type.kind == TypeClass::kReal || type.kind == TypeClass::kFloat))
                            inBlock = (type.kind == TypeClass::kFloat ? binaryFloat : binaryReal).at(r);
                        block.push_back(inBlock);
                        read.push_back(model.Read(unquoted(row[c]), type.kind));
                    } else {
                        block.push_back(kNone);
                        read.push_back(kNone);
                    }
                    parsed.push_back(model.Parsed(whole(original), type.kind));
                    field.push_back(model.InField(
                        std::string(kWidth - whole(original).size(), ' ') + whole(original), type.kind));
                }
                EXPECT_TRUE(Same(values("d", c, type.name), block)) << "the string block";
                EXPECT_TRUE(Same(values("n", c, type.name), read)) << "GetNextStringValue";
                EXPECT_TRUE(Same(values("p", c, type.name), parsed)) << "ParseString";
                EXPECT_TRUE(Same(values("w", c, type.name), field)) << "the fixed-width block";
            }
        }
    }
}

// An integer channel's flag tells whether its text is a word for no finite number, in whatever order and
// windows the host asks: flags before values, flags alone, values then flags, from any start. Words, zeros
// and texts that only look alike are rare, as in a logger's file, so that most runs of values hold none; and
// the script first reads a few values under other settings, which must not last.
TEST(NonFinite, IntegerFlagsHoldInEveryOrderOfAsking) {
    constexpr std::size_t kRows = 5000, kColumns = 2, kWidth = 10;
    const char* const words[] = {"nan", "-inf", "Infinity", "NAN", "+Inf"};
    const char* const others[] = {"0", "-0", "00", "Info", "nan1", "n/a", ""};
    const char* const types[kColumns] = {"eI32", "eI64"};
    const TempFolder folder;
    for (unsigned seed = 0; seed < 4 && !HasFailure(); ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Damaged random(seed);
        std::vector<std::array<std::string, kColumns>> cells(kRows);
        std::string data, fixed;
        for (std::size_t r = 0; r < kRows; ++r) {
            for (std::size_t c = 0; c < kColumns; ++c) {
                const std::size_t draw = random.Below(1000);
                cells[r][c] = r + 1 == kRows || draw < 2 ? words[random.Below(std::size(words))]
                              : draw < 3                 ? others[random.Below(std::size(others))]
                                         : std::to_string(int(random.Below(2'000'001)) - 1'000'000);
                data += (c ? ";" : "") + cells[r][c];
                fixed += std::string(kWidth - cells[r][c].size(), ' ') + cells[r][c];
            }
            data += "\n";
            fixed += "\n";
        }
        const std::wstring fixedPath = folder.Write(L"fixed" + std::to_wstring(seed) + L".txt", fixed);
        ScriptRun run(R"(
            File.Formatter.Delimiters = ";"
            Set g = Root.ChannelGroups.Add("g")
            Set d = File.GetStringBlock()
            Set f = OpenFile(")" +
                          std::string(fixedPath.begin(), fixedPath.end()) + R"(")
            Set w = f.GetFixedWidthBlock()
            Dim c(3)
            Set c(0) = d.Channels.Add("d0", eI32) : Set c(1) = d.Channels.Add("d1", eI64)
            Set c(2) = w.Channels.Add("w0", eI32) : Set c(3) = w.Channels.Add("w1", eI64)
            c(2).Formatter.CharacterCount = 4 : c(3).Formatter.CharacterCount = 10
            For i = 0 To 3 : g.Channels.AddDirectAccessChannel c(i) : Next
            n = c(0).Size : File.Formatter.CharacterFormat = eUTF16
            For r = 1 To 300 : For i = 0 To 3 : v = c(i).Values(r) : Next : Next
            File.Formatter.CharacterFormat = eANSI
            w.Channels.Swap 1, 2
            For r = 1 To 300 : v = c(2).Values(r) : v = c(3).Values(r) : Next
            w.Channels.Swap 1, 2
            c(2).Formatter.CharacterCount = 10)",
                      {.data = data});
        standin::DataSource& source = run.Source();
        const std::vector<standin::Instance> channels = standin::AllChannels(source);
        ASSERT_EQ(channels.size(), 2 * kColumns);
        for (std::size_t i = 0; i < channels.size(); ++i) {
            const bool isFixed = i >= kColumns;
            const std::size_t c = i % kColumns;
            SCOPED_TRACE(testing::Message() << (isFixed ? "fixed-width " : "delimited ") << types[c]);
            // The model's answers for the column, once, since a regex is slow to match.
            std::vector<Value> expectedOf(kRows);
            for (std::size_t r = 0; r < kRows; ++r) {
                const std::string& text = cells[r][c];
                expectedOf[r] = isFixed ? Model{}.InField(std::string(kWidth - text.size(), ' ') + text,
                                                          TypeClass::kInteger)
                                        : Model{}.InBlock(text, TypeClass::kInteger);
            }
            const standin::Instance column = source.Related(channels[i], L"local_columns").at(0);
            const standin::Instance sequence = source.Related(column, L"values").at(0);
            for (int request = 0; request < 12; ++request) {
                const std::uint32_t start = 1 + static_cast<std::uint32_t>(random.Below(kRows));
                const std::uint32_t count =
                    std::array{1u, 7u, 255u, 256u, 257u, 4095u, 4096u, 4097u, 5000u}[random.Below(9)];
                const auto valuesFrom = [&] {
                    return standin::ToValues(source.Request(sequence, L"values", start, count));
                };
                // Values first, flags alone, or flags first.
                const std::size_t order = random.Below(3);
                Values values = order == 0 ? valuesFrom() : Values();
                const Values flags = standin::ToValues(source.Request(column, L"flags", start, count));
                if (order == 2)
                    values = valuesFrom();
                const std::size_t size = std::min<std::size_t>(count, kRows - start + 1);
                ASSERT_EQ(flags.size(), size) << "from " << start;
                for (std::size_t k = 0; k < size; ++k) {
                    const std::string& text = cells[start - 1 + k][c];
                    const Value& expected = expectedOf[start - 1 + k];
                    ASSERT_EQ(flags[k].Number() != 0, !expected.IsNone())
                        << "row " << start + k << " of " << text;
                    if (!values.empty() && !expected.IsNone()) {
                        ASSERT_EQ(values.at(k).Number(), expected.Number()) << "row " << start + k;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace liro::test
