/*
 * Reads columns of cells from delimited text and checks values, flags, row counts and the
 * tokenizer's position. The tests wrap a block in an ICsvChannels, whose first request scans the
 * text and fixes where the cells lie; settings changed on the block afterwards only alter how
 * those cells are converted, so the order of reads and settings matters. With a small limit the
 * cells go to a scratch file, and such files are counted after failures, a reset and a killed
 * process. At the end random blocks are read both through the channels and value by value with
 * Walk, and must agree.
 */
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <optional>
#include <random>

#include "MemoryFile.h"
#include "base/UniqueHandle.h"
#include "support/ScratchFolder.h"
#include "util/file/csv/ICsvChannels.h"

namespace qo::util::file {
namespace {

// Handed to GetValueFlags as the flag of a usable cell; other cells get 0. It differs from the 99
// that Flags fills in first, so an entry left unwritten shows.
constexpr std::uint16_t kValid = 15;

ComPtr<ICsvBlock> Tokenizer(IFileIO* file, std::size_t window = CachedFileIO::kDefaultWindowSize) {
    return CreateCsvBlockLiro(file, Encoding::Ansi, 0, L';', 1.7, window);
}

ComPtr<ICsvBlock> Tokenizer(const std::string& bytes) {
    return Tokenizer(MakeCom<MemoryFile>(bytes).Get());
}

// The array starts out full of something else.
template <class T>
std::vector<T> Values(ICsvChannels& cells, std::uint64_t channel, std::uint64_t start = 0,
                      std::size_t count = 1000) {
    std::vector<T> values(count);
    if constexpr (std::is_same_v<T, StringBase>)
        values.assign(count, L"stale");
    else
        values.assign(count, 99);
    // GetValues returns how many it gave, fewer than asked at the end of the rows, and the rest is
    // cut off. A cell counted but not written would keep its stale value and fail the comparison.
    values.resize(cells.GetValues(channel, start, std::span(values)));
    return values;
}

std::vector<std::uint16_t> Flags(ICsvChannels& cells, std::uint64_t channel, DataTypeCode type,
                                 std::uint64_t start = 0, std::size_t count = 1000) {
    std::vector<std::uint16_t> flags(count, 99);
    flags.resize(cells.GetValueFlags(channel, type, start, flags, kValid));
    return flags;
}

// Lines "0;0", "1;10", "2;20" and so on.
std::string Counting(int rows) {
    std::string text;
    for (int row = 0; row < rows; ++row)
        text += std::to_string(row) + ";" + std::to_string(row * 10) + "\n";
    return text;
}

TEST(CellCache, TellsEmptyCellsFromMissingOnes) {
    const auto tokenizer = Tokenizer("head\n1;;3\n4;5\n6;n/a;70000;9\n1.2.03;x;\ntail");
    tokenizer->SetNoValueSigns(L"N/A");
    tokenizer->SetTimeFormat(L"DD.MM.YY");
    // Starts at byte 5, behind "head\n", with three channels and at most four rows, so "tail"
    // stays unread. Row one has an empty second cell, row two no third one, and row three holds
    // the no-value sign in another case.
    const auto cells = CreateCsvChannels(5, tokenizer.Get(), 3, 4);
    using Words = std::vector<std::uint16_t>;
    // 70000 doesn't fit 16 bits and wraps to 70000 - 65536 = 4464; the missing and the empty cell
    // both give 0.
    EXPECT_EQ(Values<std::int16_t>(*cells, 2), (std::vector<std::int16_t>{3, 0, 4464, 0}));
    EXPECT_EQ(Flags(*cells, 2, DataTypeCode::Int16), (Words{15, 0, 15, 0}));
    // As a string the empty cell of the last row is valid and the missing one of row two isn't; as
    // an integer neither was.
    EXPECT_EQ(Flags(*cells, 2, DataTypeCode::String), (Words{15, 0, 15, 15}));
    EXPECT_EQ(Values<StringBase>(*cells, 1), (std::vector<StringBase>{L"", L"5", L"", L"x"}));
    EXPECT_EQ(Flags(*cells, 1, DataTypeCode::String), (Words{15, 15, 0, 15}));
    EXPECT_EQ(Flags(*cells, 1, DataTypeCode::None), (Words{0, 15, 0, 15}));
    EXPECT_EQ(cells->GetTimeValues(0, 3, UINT64_MAX), (std::vector{conv::TimeFields{2003, 2, 1}}));
    EXPECT_TRUE(Values<float>(*cells, 0, 4).empty() && Values<float>(*cells, 0, UINT64_MAX).empty());
    EXPECT_THROW(Values<float>(*cells, 3), Exception);

    StringBase rest;
    tokenizer->GetRestOfLine(rest, 100);
    EXPECT_STREQ(rest.CStr(), L"tail");
    cells->Reset(0);
    EXPECT_EQ(cells->GetRowCount(), 0u);
    EXPECT_EQ(CreateCsvChannelsDefault(5, Tokenizer("head\n").Get(), 3)->GetRowCount(), 0u);
}

TEST(CellCache, TheScanFixesTheCellsAndTheReadConvertsThem) {
    const auto tokenizer = Tokenizer("1,5;2\n3,5;4\n");
    const auto cells = CreateCsvChannelsDefault(0, tokenizer.Get(), 1);
    // This first read triggers the scan, so it has to come before the settings change. The scan
    // splits at the semicolon and finds "1,5", whose conversion ends at the comma for now. A new
    // scan would later split at the comma, so 1.5 shows that the cells are kept and only converted
    // anew.
    EXPECT_EQ(Values<double>(*cells, 0), (std::vector{1.0, 3.0}));
    tokenizer->SetDelimiters(L",");
    tokenizer->SetDecimalPoint(L',');
    tokenizer->SetPosition(1);
    EXPECT_EQ(Values<double>(*cells, 0), (std::vector{1.5, 3.5}));
    EXPECT_EQ(tokenizer->GetPosition(), 1u);
}

TEST(CellCache, ACharacterFormatSetAfterTheScanDecodesTheSameBytes) {
    // The length 19 is given because the text holds NULs, and the literal is split since \0
    // followed by 2 would be one octal escape.
    const auto tokenizer =
        Tokenizer(std::string("#\n1\0"
                              "2\0;ab\n;\n3\0\nrest",
                              19));
    tokenizer->SetCommentSign(L'#');
    const auto cells = CreateCsvChannels(0, tokenizer.Get(), 2, 3);
    ASSERT_EQ(cells->GetRowCount(), 3u);
    tokenizer->SetCommentSigns(L"");
    tokenizer->SetLineFeeds(L";");
    tokenizer->SetCharacterFormat(Encoding::Utf16);
    // The bytes 31 00 32 00 read as UTF-16 are "12", and 61 62 are the one character 0x6261, low
    // byte first.
    EXPECT_EQ(Values<double>(*cells, 0), (std::vector{12.0, 0.0, 3.0}));
    EXPECT_EQ(Values<StringBase>(*cells, 1), (std::vector<StringBase>{L"\x6261", L"", L""}));
    // The scan ended behind the third row, after 2 + 8 + 2 + 3 = 15 bytes, where "rest" begins.
    EXPECT_EQ(tokenizer->GetPosition(), 15u);
    tokenizer->SetCharacterFormat(Encoding::Ansi);
    EXPECT_EQ(Values<StringBase>(*cells, 1, 0, 1), std::vector<StringBase>{L"ab"});
}

TEST(CellCache, ReadsTheFirstRowsOfEachRun) {
    const auto cells = CreateCsvChannelsDefault(0, Tokenizer(Counting(45)).Get(), 1);
    // Takes the first "samples" rows of each run of blockRows rows, drops "skip" of the rows so
    // chosen and returns up to count.
    const auto strided = [&](std::uint64_t blockRows, std::uint64_t samples, std::uint64_t skip,
                             std::size_t count) {
        std::vector<double> values(count);
        values.resize(cells->GetValuesStrided(0, blockRows, samples, skip, values));
        return values;
    };
    // The chosen rows are 0, 1, 10, 11, 20, 21, 30 and 31; dropping three leaves 11, 20, 21.
    EXPECT_EQ(strided(10, 2, 3, 3), (std::vector{11.0, 20.0, 21.0}));
    // Of the 45 rows the last five make no whole run and give no samples, so 40 and 41 don't
    // follow 31. Four runs of two make eight samples, which is why skipping nine throws.
    EXPECT_EQ(strided(10, 2, 7, 9), (std::vector{31.0}));
    EXPECT_TRUE(strided(10, 0, 0, 9).empty());
    EXPECT_THROW(strided(0, 2, 0, 1), Exception);
    EXPECT_THROW(strided(10, 0, 1, 1), Exception);
    EXPECT_THROW(strided(10, 2, 9, 1), Exception);
}

TEST(CellCache, ReadsTheDataFileOnceForAllChannels) {
    const auto file = MakeCom<MemoryFile>(Counting(20'000));
    const auto cells = CreateCsvChannelsDefault(0, Tokenizer(file.Get()).Get(), 2);
    ASSERT_EQ(cells->GetRowCount(), 20'000u);
    // Few reads for 20,000 rows show that the scan doesn't read row by row. The exchange sets the
    // counter to 0, so the check at the end sees only the reads made for values.
    EXPECT_LT(std::exchange(file->reads, 0), 10);
    const auto values = Values<std::int32_t>(*cells, 1, 0, 20'000);
    for (int row = 0; row < 20'000; ++row)
        ASSERT_EQ(values[row], row * 10);
    EXPECT_EQ(file->reads, 0);
}

TEST(CellCache, AFailedScanIsAnErrorAndIsMadeAnew) {
    const liro::test::ScratchFolder scratch;
    const auto expectRight = [](ICsvChannels& cells) {
        EXPECT_EQ(Values<std::int64_t>(cells, 1, 48), (std::vector<std::int64_t>{480, 490}));
    };
    // Counting(50) is 329 bytes, more than eight windows of 40, so each failing read from the
    // first to the eighth falls within the scan. The failure must leave no scratch file, and the
    // next request must scan again and reach the last rows.
    for (int failing = 1; failing <= 8; ++failing) {
        const auto file = MakeCom<MemoryFile>(Counting(50));
        file->failingRead = failing;
        const auto cells =
            CreateCsvChannels(0, Tokenizer(file.Get(), 40).Get(), 2, ICsvChannels::kAllRows, 32);
        EXPECT_THROW(cells->GetRowCount(), Exception);
        EXPECT_EQ(scratch.FileCount(), 0);
        expectRight(*cells);
    }

    const auto cells = CreateCsvChannels(0, Tokenizer(Counting(50)).Get(), 2, ICsvChannels::kAllRows, 32);
    // This call removes only an empty folder, which it is once the channels of the loop are gone.
    // Without the folder the scratch file can't be made, and the scan fails.
    std::filesystem::remove(scratch.Path());
    EXPECT_THROW(cells->GetRowCount(), Exception);
    std::filesystem::create_directory(scratch.Path());
    expectRight(*cells);
    EXPECT_EQ(scratch.FileCount(), 1);
    cells->Reset(1);
    EXPECT_EQ(scratch.FileCount(), 0);
}

// Set for the process that the next test starts, which plays the host that is killed.
constexpr wchar_t kHolderVariable[] = L"LIRO_TEST_HOLDS_SPILLED_BLOCK";

// The killed host: it holds a block that has spilled, and ends by itself in time if nobody ends it.
void HoldASpilledBlock() {
    constexpr DWORD kLifetimeMs = 60'000;
    const auto cells = CreateCsvChannels(0, Tokenizer(Counting(50)).Get(), 2, ICsvChannels::kAllRows, 32);
    // Asking for the row count makes the scan run and spill; cells lives until the function ends,
    // so the file stays through the sleep.
    cells->GetRowCount();
    Sleep(kLifetimeMs);
}

// Ends the host however the test ends, so that it can't outlive the scratch folder that it fills.
BOOL EndAndClose(HANDLE process) {
    // TerminateProcess returns before the process is gone, so the wait is needed before the folder
    // can be removed. On a process that has already ended the call fails and the wait returns at
    // once.
    TerminateProcess(process, 1);
    WaitForSingleObject(process, INFINITE);
    return CloseHandle(process);
}

// A host that is killed must not fill the user's temporary folder, month by month. The test starts its own
// program again as that host.
TEST(CellCache, AProcessEndedDuringALoadLeavesNoScratchFile) {
    // With no buffer the call returns the size needed, terminator included, so 0 means that the
    // variable isn't set.
    if (GetEnvironmentVariableW(kHolderVariable, nullptr, 0) != 0)
        return HoldASpilledBlock();
    constexpr int kMaxPolls = 3000;
    constexpr DWORD kPollMs = 10;
    const liro::test::ScratchFolder scratch;  // which the other process inherits
    std::wstring self(MAX_PATH, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), MAX_PATH));
    // The quotes allow for blanks in the path, and the filter makes the child run this test alone.
    // CreateProcessW may write to this buffer, so it can't be a constant.
    std::wstring commandLine =
        L"\"" + self + L"\" --gtest_filter=CellCache.AProcessEndedDuringALoadLeavesNoScratchFile";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;  // with none, so that its report stays out of ours
    PROCESS_INFORMATION child{};
    ASSERT_TRUE(SetEnvironmentVariableW(kHolderVariable, L"1"));
    const BOOL started = CreateProcessW(self.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                        nullptr, &startup, &child);
    // The child has its copy of the environment by now. Clearing the variable before the assertion
    // keeps this process from taking the host's role if the test is repeated.
    SetEnvironmentVariableW(kHolderVariable, nullptr);
    ASSERT_TRUE(started);
    // Declared after scratch and so destroyed first: the child is ended before its folder goes,
    // also when an assertion returns early.
    const qo::UniqueHandle<HANDLE, EndAndClose> process(child.hProcess);
    const FileHandle thread(child.hThread);
    // At most 3000 waits of 10 ms, about 30 seconds, half the child's lifetime. A timeout means
    // that it still runs.
    for (int poll = 0; poll < kMaxPolls && scratch.FileCount() == 0; ++poll)
        ASSERT_EQ(WaitForSingleObject(process.get(), kPollMs), WAIT_TIMEOUT) << "it ended early";
    ASSERT_EQ(scratch.FileCount(), 1);

    ASSERT_TRUE(TerminateProcess(process.get(), 1));
    ASSERT_EQ(WaitForSingleObject(process.get(), INFINITE), WAIT_OBJECT_0);
    // No code of the child runs after the kill, so the file has to go when the system closes its
    // handles.
    EXPECT_EQ(scratch.FileCount(), 0);
}

TEST(CellCache, FindsALongCellBeyondFourGibibytes) {
    const liro::test::TempFolder folder;
    // The line feed of the first row falls exactly on byte 2^32, so the long cell starts at 2^32 +
    // 3. Its 70,000 characters also exceed what a 16-bit length can hold.
    const std::uint64_t start = (1ull << 32) - 3;
    const std::string text = "1;a\n2;" + std::string(70'000, 'x') + "\n";
    const auto file = OpenFileIO(folder.PathOf(L"sparse").c_str(), false, OpenMode::Create);
    file->WriteAt(start, text.size(), text.data());
    const auto cells = CreateCsvChannelsDefault(start, Tokenizer(file.Get()).Get(), 2);
    EXPECT_TRUE(Values<StringBase>(*cells, 1) == (std::vector<StringBase>{L"a", StringBase(70'000, L'x')}));
}

// A seeded text in seeded settings, most of them usual and some absurd. Steered, the settings are those under
// which the fast path splits a line by itself, and the text is full of what it must then judge alone: empty
// fields, no-value signs, lines that end in a delimiter, and now and then a doubled string sign. Unsteered
// seeds give the texts that they have always given.
class RandomBlock {
public:
    RandomBlock(unsigned seed, bool steered) : m_random(seed), m_steered(steered) {
        std::wstring text;
        for (std::size_t lines = Below(30); lines > 0; --lines) {
            text += Below(10) ? L"" : m_comment;
            for (std::size_t fields = Below(7); fields > 0; --fields) {
                text += m_steered ? SteeredField() : Field();
                if (fields > 1 || !Below(m_steered ? 2 : 8))
                    text += m_delimiters[Below(m_delimiters.size())];
            }
            text += m_lineFeed;
        }
        // Cuts up to two characters, so the last line feed may be missing or halved.
        text.resize(text.size() - std::min(text.size(), Below(3)));
        m_file = TextFile(text, m_encoding);
    }

    // The limit must not be 0. The test draws from the same generator, so adding or moving a draw
    // changes what the later ones give.
    std::size_t Below(std::size_t limit) { return m_random() % limit; }

    // Each call gives a new block on the same file with the same settings; only the window
    // differs, and that must not change any result.
    ComPtr<ICsvBlock> Tokenizer(std::size_t window) const {
        const auto tokenizer = CreateCsvBlockLiro(m_file.Get(), m_encoding, 0, 0, 1.7, window);
        tokenizer->SetDelimiters(m_delimiters);
        tokenizer->SetLineFeeds(m_lineFeed);
        tokenizer->SetTrimCharacters(m_trim);
        tokenizer->SetCommentSigns(m_comment);
        tokenizer->SetNoValueSigns(m_noValue);
        tokenizer->SetStringSign(m_quote[0]);
        tokenizer->SetIgnoreEmptyLines(m_ignoreEmptyLines);
        return tokenizer;
    }

private:
    std::wstring Pick(std::initializer_list<const wchar_t*> choices) {
        return choices.begin()[Below(choices.size())];
    }

    // Three of the 14 cases wrap one more field, which nests quotes, blanks and odd characters.
    // Each level has only that chance to go deeper, so the recursion ends soon.
    std::wstring Field() {
        switch (Below(14)) {
        case 0:
            return L"";
        case 1:
            return Pick({L"NaN", L"nan ", L" NAN", L"-", L"NaN1"});
        case 2:
            return m_quote + Field() + (Below(3) ? L"" : m_delimiters + m_lineFeed) + m_quote +
                   Pick({L"", L"", L" x"});
        case 3:
            return Pick({L" ", L"\t", L"   "}) + Field() + Pick({L"", L" ", L" \t"});
        case 4:
            // In code page 932 the trail bytes of these two are a backslash and a bar.
            return Field() +
                   Pick({L"\xB0", L"\x8868", L"\x30DD", L"\x013B", L"\xFF0A", L"\r", L"\"", L"\n", L"/"});
        case 5:
            return std::wstring(Below(4) ? Below(40) : Below(300), L'1');
        default:
            return Pick({L"", L"-"}) + std::to_wstring(Below(100'000)) + Pick({L"", L".25", L"e-3"});
        }
    }

    std::wstring SteeredField() {
        switch (Below(16)) {
        case 0:
        case 1:
        case 2:
            return L"";
        case 3:
        case 4:
        case 5:
        case 6:
            return Pick({L"NaN", L"nan", L"-", L"NaN1"});
        case 7:
            // With " as the string sign and the pick a, this gives "a""x", a doubled sign between
            // a and x.
            return m_quote + Pick({L"", L"a", L";", L"\n"}) + m_quote + m_quote +
                   std::wstring(Below(3) ? 1 : Below(300), L'x') + m_quote;
        case 8:
            // Blanks, which the steered blocks don't trim, make a word too long to be kept as its text.
            return Below(2) ? std::wstring(Below(300), L'7') : std::wstring(Below(300), L' ') + L"Inf";
        default:
            return std::to_wstring(Below(1000));
        }
    }

    // Has to stay ahead of the members below, as does m_steered: their initialisers draw from the
    // one and ask the other, and members are initialised in order of declaration. Another order
    // among them would also change the text of each seed.
    std::mt19937 m_random;
    bool m_steered;
    Encoding m_encoding = Encoding(1 + Below(3));
    std::wstring m_delimiters =
        m_steered
            ? Pick({L";", L",;", L"\t", L"|\\"})
            : Pick({L";", L",;", L"\t", L" ", L"|\\", L" \t,;|", L";\r", L";\xB0", L";\"", L",;:|! \t"});
    std::wstring m_lineFeed =
        m_steered ? Pick({L"\n", L"\r"})
                  : Pick({L"\n", L"\n", L"\n", L"\r\n", L"\r\n", L"\r\n", L"\r\r\n", L";;", L"", L"\"\n"});
    std::wstring m_trim = m_steered ? L"" : Pick({L"", L"", L" ", L" \t", L" \r", L"\n\"", L" \xB0"});
    std::wstring m_comment = Pick({L"", L"#", L"//", L"-1"});
    std::wstring m_noValue = m_steered ? Pick({L"NaN", L"-"}) : Pick({L"", L"NaN", L"-"});
    std::wstring m_quote = Pick({L"\"", L"\"", L"'", L""});
    bool m_ignoreEmptyLines = Below(2);
    ComPtr<MemoryFile> m_file;
};

using Column = std::vector<std::optional<StringBase>>;

// The block as a caller would walk it, value by value.
std::vector<Column> Walk(ICsvBlock& tokenizer, std::size_t channels, std::uint64_t rowLimit) {
    std::vector<Column> columns(channels);
    StringBase line;
    // Probes whether there is any text at all, then goes back to the start; a block without any
    // has no rows.
    bool more = tokenizer.GetRestOfLine(line, 1) == ValueStatus::Value;
    if (more)
        tokenizer.SetPosition(0);
    // SkipLine runs before the limit is tested, so the block ends behind the last row taken, where
    // the test later compares positions. The use of columns[0] needs at least one channel.
    for (; more && columns[0].size() < rowLimit; more = tokenizer.SkipLine()) {
        ValuePlace place;
        for (Column& column : columns) {
            // Left without a value, the entry stands for a missing cell; a cell that is there but
            // empty gets an empty string. Each channel gets an entry, so the columns stay equally
            // long.
            column.emplace_back();
            if (tokenizer.NextValuePosition(place) && place.position != ValuePlace::kNowhere)
                tokenizer.GetValueAt(place, column.back().emplace());
        }
    }
    return columns;
}

// What a number's text is as a word for no finite number: "nan", "inf" or "infinity" in any case, behind a
// sign or none, with nothing but white space and trim characters around it in any mix, up to the first NUL.
std::optional<double> NonFiniteWord(std::wstring_view text, std::wstring_view trims) {
    text = text.substr(0, text.find(L'\0'));
    const auto isPadding = [&](wchar_t c) {
        return c == L' ' || (c >= L'\t' && c <= L'\r') || trims.find(c) != trims.npos;
    };
    while (!text.empty() && isPadding(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isPadding(text.back()))
        text.remove_suffix(1);
    const bool negative = text.starts_with(L'-');
    if (negative || text.starts_with(L'+'))
        text.remove_prefix(1);
    std::wstring small(text);
    for (wchar_t& c : small)
        c = c < 0x80 ? static_cast<wchar_t>(std::tolower(c)) : c;
    double magnitude = 0;
    if (small == L"nan")
        magnitude = std::numeric_limits<double>::quiet_NaN();
    else if (small == L"inf" || small == L"infinity")
        magnitude = std::numeric_limits<double>::infinity();
    else
        return std::nullopt;
    // The sign is kept on nan as well, since the numbers are later compared bit by bit.
    return negative ? -magnitude : magnitude;
}

// The start may be at most the column's size, or the subtraction below would wrap. A failed
// assertion only leaves this function; the loop over the seeds then ends through HasFailure.
void ExpectRange(ICsvChannels& cells, std::size_t channel, const Column& column, std::size_t start,
                 std::size_t count) {
    const auto texts = Values<StringBase>(cells, channel, start, count);
    const auto numbers = Values<double>(cells, channel, start, count);
    const auto flags = Flags(cells, channel, DataTypeCode::String, start, count);
    const auto integerFlags = Flags(cells, channel, DataTypeCode::Int32, start, count);
    ASSERT_EQ(texts.size(), std::min(count, column.size() - start));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const StringBase text = column[start + i].value_or(L"");
        ASSERT_EQ(std::wstring(texts[i]), std::wstring(text))
            << "row " << start + i << ", channel " << channel;
        const std::wstring_view trims = cells.GetCsvBlock()->GetTrimCharacters();
        const std::optional<double> word = NonFiniteWord(std::wstring(text), trims);
        const double number = word ? *word : cells.GetCsvBlock()->GetNumericFormat()->ToDouble(text);
        // Compares bits instead of values, as NaN doesn't equal even itself, and 0 equals -0.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(numbers.at(i)), std::bit_cast<std::uint64_t>(number));
        ASSERT_EQ(flags.at(i), column[start + i] ? kValid : 0)
            << "row " << start + i << ", channel " << channel;
        // An empty text is no number, and a word for no finite number no integer.
        const bool isInteger = column[start + i] && text.Length() > 0 && !word;
        // A cell "NaN1" is thus expected to be valid, while "-inf" isn't.
        ASSERT_EQ(integerFlags.at(i), isInteger ? kValid : 0)
            << "row " << start + i << ", channel " << channel;
    }
}

TEST(CellCache, GivesWhatThePlainTokenizerGives) {
    constexpr unsigned kSeeds = 9000;
    constexpr unsigned kSteeredSeeds = 3000;
    const liro::test::ScratchFolder scratch;
    // Steered runs count their seeds from 0 again: run 9000 is steered seed 0. The loop stops at
    // the first seed that fails.
    for (unsigned run = 0; run < kSeeds + kSteeredSeeds && !HasFailure(); ++run) {
        const bool steered = run >= kSeeds;
        const unsigned seed = steered ? run - kSeeds : run;
        SCOPED_TRACE(testing::Message() << "seed " << seed << (steered ? ", steered" : ""));
        RandomBlock block(seed, steered);
        const std::uint32_t channels = 1 + block.Below(5);
        const std::uint64_t rowLimit = block.Below(3) ? ICsvChannels::kAllRows : 1 + block.Below(20);
        const auto plain = block.Tokenizer(CachedFileIO::kDefaultWindowSize);
        const std::vector<Column> columns = Walk(*plain, channels, rowLimit);

        // Windows of 1 to 200 bytes in three of four runs put window borders inside cells and line
        // ends. The last argument of CreateCsvChannels varies likewise, so that some blocks spill.
        const auto tokenizer = block.Tokenizer(block.Below(4) ? 1 + block.Below(200) : 100'000);
        const auto cells = CreateCsvChannels(0, tokenizer.Get(), channels, rowLimit,
                                             block.Below(4) ? block.Below(400) : 100'000);
        const std::size_t rows = columns[0].size();
        ASSERT_EQ(cells->GetRowCount(), rows);
        for (std::size_t channel = 0; channel < channels; ++channel) {
            ExpectRange(*cells, channel, columns[channel], 0, rows + 1);
            for (int window = 0; window < 3; ++window)
                ExpectRange(*cells, channel, columns[channel], block.Below(rows + 1), block.Below(6));
        }
        // The scan has to leave the tokenizer where the walk left its own, and able to go on from
        // there.
        EXPECT_EQ(tokenizer->GetPosition(), plain->GetPosition());
        EXPECT_EQ(tokenizer->SkipValues(9), plain->SkipValues(9));
    }
    EXPECT_EQ(scratch.FileCount(), 0);
}

}  // namespace
}  // namespace qo::util::file
