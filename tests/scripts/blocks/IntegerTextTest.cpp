#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "host/Walk.h"
#include "support/ScriptRun.h"

namespace liro::test {
namespace {

// An integer whose magnitude saturates at 2^64 - 1, as the guide says a long text of digits does.
struct Integer {
    bool negative = false;
    std::uint64_t magnitude = 0;
};

// The integer that the leading number of a text designates, cut toward zero: white space, a sign, digits
// with a point, and an exponent behind e or d in either case (a sign, a blank for plus, or none, then
// digits). A marker without digits behind it is no part of the number. This is Python's
// int(decimal.Decimal(number)), exact however many digits the text has, where int(float(number)) would round
// texts of more digits than a double holds, and integers beyond 2^53.
Integer Designated(const std::string& text, char point) {
    static const std::regex withPoint(R"(\s*([+-]?)(\d*)(?:\.(\d*))?)");
    static const std::regex withComma(R"(\s*([+-]?)(\d*)(?:,(\d*))?)");
    const std::regex& mantissa = point == ',' ? withComma : withPoint;
    static const std::regex exponent(R"([eEdD]([+ -]?)(\d+))");
    std::smatch match;
    std::regex_search(text, match, mantissa, std::regex_constants::match_continuous);
    const bool negative = match[1] == "-";
    std::string digits = match[2].str() + match[3].str();
    if (digits.empty())
        return {};
    // The number is 0.DIGITS × 10^scale.
    std::int64_t scale = match[2].length();
    const std::string rest = match.suffix();
    if (std::regex_search(rest, match, exponent, std::regex_constants::match_continuous)) {
        const std::string written =
            match[2].str().substr(std::min(match[2].str().find_first_not_of('0'), match[2].str().size()));
        // Beyond every number that the tests write, and far from an overflow.
        constexpr std::int64_t kHuge = 10'000'000;
        const std::int64_t magnitude = written.size() > 7 ? kHuge : written.empty() ? 0 : std::stoll(written);
        scale += match[1] == "-" ? -magnitude : magnitude;
    }
    const std::size_t zeros = std::min(digits.find_first_not_of('0'), digits.size());
    digits.erase(0, zeros);
    scale -= static_cast<std::int64_t>(zeros);
    constexpr std::int64_t kDigitsOfTheLargest = 20;
    if (digits.empty() || scale <= 0)
        return {};
    if (scale > kDigitsOfTheLargest)
        return {negative, UINT64_MAX};
    digits.resize(static_cast<std::size_t>(scale), '0');
    std::uint64_t magnitude = 0;
    for (const char digit : digits) {
        const unsigned value = digit - '0';
        if (magnitude > (UINT64_MAX - value) / 10)
            return {negative, UINT64_MAX};
        magnitude = magnitude * 10 + value;
    }
    return {negative, magnitude};
}

// The same integer in plain digits.
std::string Plain(const Integer& number) {
    return (number.negative && number.magnitude ? "-" : "") + std::to_string(number.magnitude);
}

// An integer type as the guide has it: eI64 saturates; the others keep the low bits of an eI64 (eU32) or of
// an eI32, which saturates too (70000 is 4464 in an eI16).
struct Type {
    const char* name;
    const char* readers;  // of "d", "w", "n" and "p" below, those that serve it
    int bits;
    bool isSigned;
    bool fromInt64;

    std::int64_t Of(const Integer& number) const {
        constexpr auto kBeyond = static_cast<std::uint64_t>(INT64_MAX) + 1;
        const std::int64_t wide =
            !number.negative              ? static_cast<std::int64_t>(std::min(number.magnitude, kBeyond - 1))
            : number.magnitude >= kBeyond ? INT64_MIN
                                          : -static_cast<std::int64_t>(number.magnitude);
        const std::int64_t kept = fromInt64 ? wide : std::clamp<std::int64_t>(wide, INT32_MIN, INT32_MAX);
        if (bits == 64)
            return kept;
        const std::uint64_t low = static_cast<std::uint64_t>(kept) & ((std::uint64_t{1} << bits) - 1);
        const std::uint64_t signBit = std::uint64_t{1} << (bits - 1);
        return isSigned && (low & signBit) ? static_cast<std::int64_t>(low) - (std::int64_t{1} << bits)
                                           : static_cast<std::int64_t>(low);
    }
};

const Type kTypes[] = {
    {"eI8", "dwn", 8, true, false},   {"eByte", "dwnp", 8, false, false}, {"eI16", "dwnp", 16, true, false},
    {"eU16", "w", 16, false, false},  {"eI32", "dwnp", 32, true, false},  {"eU32", "w", 32, false, true},
    {"eI64", "dwnp", 64, true, true},
};

// Texts as writers make them: NumPy's %.18e, Octave's %.8e, C's %e, %E and %g, Fortran's 0.d and D, and texts
// cut or joined; some without an exponent, which read as they always did.
const char* const kWritten[] = {
    "1.200000000000000000e+03",
    "4.10000000e+01",
    "2.5e3",
    "-2.5E-3",
    "1e0000000000003",
    "1e-400",
    "5e999",
    "-5e999",
    "1.e5",
    "+1.5e+3",
    "2e-0",
    "-0.5e1",
    ".5e1",
    "1.5D+03",
    "-7.9",
    "2.5",
    "12e",
    "3e+",
    "1.2e+0",
    "9.999999999999999e14",
    "18446744073709551615e0",
    "1.8446744073709551616e19",
    "-9.223372036854775808e18",
    "-9.223372036854775809E+18",
    "2147483647.9e0",
    "6.5536e4",
    "1e 2",
    "0.12345E+04",
    "-0.012D+03",
    "99",
    "-0",
    "",
};

class Writer {
public:
    explicit Writer(unsigned seed) : m_random(seed) {}

    std::size_t Below(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random);
    }

    std::string Text(char point) {
        std::string text = Below(4) == 0 ? kWritten[Below(std::size(kWritten))] : Printed();
        if (point != '.')
            std::replace(text.begin(), text.end(), '.', point);
        return text;
    }

private:
    // A number of up to 22 digits before its point, as printf writes it, with a sign on either part or none.
    std::string Printed() {
        const double magnitude = std::pow(10.0, static_cast<double>(Below(26)) - 3) *
                                 std::uniform_real_distribution<double>(1, 10)(m_random);
        const double value = Below(2) ? -magnitude : magnitude;
        const int precision = std::array{0, 1, 3, 6, 8, 15, 18}[Below(7)];
        const std::chars_format format =
            Below(3) ? std::chars_format::scientific : std::chars_format::general;
        std::array<char, 64> buffer;
        std::string text(buffer.data(),
                         std::to_chars(buffer.begin(), buffer.end(), value, format, precision).ptr);
        if (Below(4) == 0)
            std::transform(text.begin(), text.end(), text.begin(), [](char c) { return c == 'e' ? 'E' : c; });
        if (Below(5) == 0 && text.front() != '-')
            text.insert(0, "+");
        const std::size_t marker = text.find_first_of("eE");
        if (marker != std::string::npos) {
            if (Below(4) == 0 && text[marker + 1] == '+')
                text.erase(marker + 1, 1);
            else if (Below(6) == 0)
                text.insert(marker + 2, std::string(1 + Below(12), '0'));
        }
        return text;
    }

    std::mt19937 m_random;
};

using Row = std::vector<std::string>;

// As damage comes to a delimited file: a separator lost, one added, and the file cut short in its last line.
void Damage(std::vector<Row>& table, Writer& random) {
    for (Row& row : table) {
        const std::size_t c = random.Below(row.size());
        const std::size_t kind = random.Below(6);
        if (kind == 0 && c + 1 < row.size()) {
            row[c] += row[c + 1];
            row.erase(row.begin() + static_cast<std::ptrdiff_t>(c) + 1);
        } else if (kind == 1 && row[c].size() > 1) {
            const std::size_t at = 1 + random.Below(row[c].size() - 1);
            row.insert(row.begin() + static_cast<std::ptrdiff_t>(c) + 1, row[c].substr(at));
            row[c].resize(at);
        }
    }
    Row& last = table.back();
    const std::size_t c = random.Below(last.size());
    last[c].resize(random.Below(last[c].size() + 1));
    last.resize(c + 1);
    if (last[c].empty() && c == 0)
        last[c] = "7";  // so that the last line stays
}

// Reads a table through every reader, each in each integer type that it serves: a string block ("d"), a
// fixed-width block of the table before the damage ("w"), GetNextStringValue ("n") and ParseString of each
// text before the damage ("p"). A script gets an eI64 as a Double, so "n" and "p" keep what they get in eR64.
const std::string kReadAll = R"(
    Sub ReadAll(File, texts, fixedPath, rows, columns, width, types, names, readers)
        Dim g, t, c, r, block, v, f, ch, read, parsed
        Set g = Root.ChannelGroups.Add("g")
        Set f = OpenFile(fixedPath)
        f.Formatter.DecimalPoint = File.Formatter.DecimalPoint
        f.Formatter.TrimCharacters = File.Formatter.TrimCharacters
        For t = 0 To UBound(types)
            If InStr(readers(t), "d") > 0 Then
                File.Position = 0
                Set block = File.GetStringBlock()
                For c = 0 To columns - 1
                    g.Channels.AddDirectAccessChannel block.Channels.Add("d" & c & names(t), types(t))
                Next
            End If
            f.Position = 0
            Set block = f.GetFixedWidthBlock()
            For c = 0 To columns - 1
                Set ch = block.Channels.Add("w" & c & names(t), types(t))
                ch.Formatter.CharacterCount = width
                g.Channels.AddDirectAccessChannel ch
            Next
            If InStr(readers(t), "n") > 0 Then
                ReDim read(columns - 1)
                For c = 0 To columns - 1
                    Set read(c) = g.Channels.Add("n" & c & names(t), eR64)
                Next
                File.Position = 0
                For r = 1 To rows
                    For c = 0 To columns - 1
                        v = File.GetNextStringValue(types(t))
                        If IsEmpty(v) Then v = Null
                        read(c).Values(r) = v
                    Next
                    File.SkipLine
                Next
            End If
            If InStr(readers(t), "p") > 0 Then
                ReDim parsed(columns - 1)
                For c = 0 To columns - 1
                    Set parsed(c) = g.Channels.Add("p" & c & names(t), eR64)
                Next
                For r = 1 To rows
                    For c = 0 To columns - 1
                        parsed(c).Values(r) = File.Formatter.ParseString(texts((r - 1) * columns + c), types(t))
                    Next
                Next
            End If
        Next
    End Sub)";

// Every reader reads a text whose leading number has an exponent as that number cut toward zero, as a point
// already cuts it, and beyond the type's range as the same number written in plain digits; every text without
// an exponent reads as it always did. Each table holds the plain digits of what its first rows designate, so
// that both spellings meet the same rule in the same run.
TEST(IntegerText, EveryReaderReadsANumberWithAnExponentAsThatNumberCutTowardZero) {
    constexpr std::size_t kRows = 10, kColumns = 6, kWidth = 40;
    const TempFolder folder;
    for (unsigned seed = 0; seed < 16 && !HasFailure(); ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Writer random(seed);
        const char point = random.Below(3) ? '.' : ',';
        const bool trims = random.Below(2);
        const bool utf16 = random.Below(2);
        const bool rightAligned = random.Below(2);

        std::vector<Row> clean(kRows);
        for (std::size_t r = 0; r < kRows; ++r) {
            for (std::size_t c = 0; c < kColumns; ++c) {
                const std::string text =
                    r < kRows / 2 ? random.Text(point) : Plain(Designated(clean[r - kRows / 2][c], point));
                clean[r].push_back(random.Below(5) ? text : " " + text);
            }
        }
        std::vector<Row> table = clean;
        Damage(table, random);

        std::string data, fixed, texts;
        for (const Row& row : table) {
            for (std::size_t c = 0; c < row.size(); ++c)
                data += (c ? ";" : "") + row[c];
            data += &row == &table.back() ? "" : "\n";
        }
        for (const Row& row : clean) {
            for (const std::string& text : row) {
                const std::string blanks(kWidth - text.size(), ' ');
                fixed += rightAligned ? blanks + text : text + blanks;
                texts += (texts.empty() ? "\"" : ", \"") + text + "\"";
            }
            fixed += "\n";
        }
        const auto encoded = [&](const std::string& text) {
            return utf16 ? Utf16Bytes(std::wstring(text.begin(), text.end())) : text;
        };
        const std::wstring fixedPath =
            folder.Write(L"fixed" + std::to_wstring(seed) + L".txt", encoded(fixed));

        std::string typeList, nameList, readerList;
        for (const Type& type : kTypes) {
            const std::string comma = typeList.empty() ? "" : ", ";
            typeList += comma + type.name;
            nameList += comma + "\"" + type.name + "\"";
            readerList += comma + "\"" + type.readers + "\"";
        }
        const std::string body =
            "File.Formatter.Delimiters = \";\"\nFile.Formatter.DecimalPoint = \"" + std::string(1, point) +
            "\"\nFile.Formatter.TrimCharacters = \"" + (trims ? " " : "") + "\"\nReadAll File, Array(" +
            texts + "), \"" + std::string(fixedPath.begin(), fixedPath.end()) + "\", " +
            std::to_string(kRows) + ", " + std::to_string(kColumns) + ", " + std::to_string(kWidth) +
            ", Array(" + typeList + "), Array(" + nameList + "), Array(" + readerList + ")";
        ScriptRun run(body, {.data = encoded(data), .globals = kReadAll});
        const standin::Tree tree = run.Tree();
        const auto values = [&](const char* reader, std::size_t c, const Type& type) {
            const std::string name = reader + std::to_string(c) + type.name;
            return tree.Find(std::wstring(name.begin(), name.end())).values;
        };

        for (std::size_t c = 0; c < kColumns; ++c) {
            std::string shown;
            for (std::size_t r = 0; r < kRows; ++r)
                shown += " [" + (c < table[r].size() ? table[r][c] : "") + "|" + clean[r][c] + "]";
            for (const Type& type : kTypes) {
                SCOPED_TRACE(testing::Message() << "column " << c << " as " << type.name
                                                << ", delimited and fixed-width texts:" << shown);
                const auto read = [&](const std::string& text) { return type.Of(Designated(text, point)); };
                // An empty field, or the text that ParseString trims to nothing, is no value.
                const auto isEmpty = [&](const std::string& text) {
                    return trims ? text.find_first_not_of(' ') == text.npos : text.empty();
                };
                Values block, script, field;
                for (std::size_t r = 0; r < kRows; ++r) {
                    const bool there = c < table[r].size() && !isEmpty(table[r][c]);
                    block.push_back(there ? Value(read(table[r][c])) : kNone);
                    script.push_back(there ? Value(static_cast<double>(read(table[r][c]))) : kNone);
                    field.push_back(read(clean[r][c]));
                }
                const std::string_view readers = type.readers;
                if (readers.find('d') != readers.npos) {
                    EXPECT_EQ(values("d", c, type), block) << "the string block";
                }
                EXPECT_EQ(values("w", c, type), field) << "the fixed-width block";
                if (readers.find('n') != readers.npos) {
                    EXPECT_EQ(values("n", c, type), script) << "GetNextStringValue";
                }
                if (readers.find('p') != readers.npos) {
                    Values parsed;
                    for (std::size_t r = 0; r < kRows; ++r) {
                        const std::string& text = clean[r][c];
                        parsed.push_back(isEmpty(text) ? kNone : Value(static_cast<double>(read(text))));
                    }
                    EXPECT_EQ(values("p", c, type), parsed) << "ParseString";
                }
            }
        }
    }
}

}  // namespace
}  // namespace liro::test
