/*
 * Checks the bytes that a CSV writer puts into a file, and that tokenizers read them back as the
 * same values. A writer is created by a tokenizer and takes its settings from it, gathers values
 * and lines, and gives them out in WriteTo. The fixture's Written runs that last step on a fresh
 * file, keeps the returned count for the test and returns the file's bytes.
 */
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "MemoryFile.h"
#include "support/QuotedRecords.h"
#include "support/ScratchFolder.h"
#include "util/file/csv/ICsvBlock.h"

namespace qo::util::file {
namespace {

using liro::test::ScratchFolder;

class CsvWriter : public testing::Test {
protected:
    static ComPtr<ICsvBlock> Tokenizer(Encoding encoding = Encoding::Ansi) {
        return CreateCsvBlock(TextFile(L"", encoding).Get(), encoding, 0, L';');
    }

    ComPtr<IFileIO> NewFile() { return OpenFileIO(StringBase(folder.Write(L"out.csv", "")), false); }

    std::string Written(ICsvOStream& writer) {
        // The file object is a temporary that is released at the end of this statement, before the
        // bytes are read through the path.
        count = writer.WriteTo(NewFile().Get());
        return liro::test::ReadFileBytes(folder.PathOf(L"out.csv"));
    }

    liro::test::TempFolder folder;
    std::uint64_t count = 0;
};

template <class Operation>
void ExpectFailure(tStatus code, std::wstring_view message, Operation operation) {
    // Only Exception is caught, so an exception of another type goes on to the test framework and
    // is not taken for the expected one.
    try {
        operation();
        ADD_FAILURE() << "no exception: " << std::wstring(message);
    } catch (const Exception& error) {
        EXPECT_EQ(error.Code(), code);
        EXPECT_EQ(error.Message().View(), message);
    }
}

template <class T>
T Next(ICsvBlock& tokenizer) {
    T value{};
    EXPECT_EQ(tokenizer.GetNextValue(value), ValueStatus::Value);
    return value;
}

TEST_F(CsvWriter, WritesNumbersWithFifteenDigits) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const auto writer = Tokenizer()->CreateOStream();
    writer->Put(INT64_MIN).Put(INT32_MAX).Put(std::int16_t{-32768}).Put(LineEnd{});
    // Fifteen significant digits hide the rounding error of 0.1 + 0.2. 999999999999999 has just 15
    // digits and stays plain, while 1e15 would need 16 and gets an exponent; at the small end 1e-4
    // is still plain and 1e-5 is not.
    writer->Put(0.1 + 0.2).Put(-2.0 / 3).Put(1e15).Put(999999999999999.0).Put(1e-4).Put(1e-5).Put(LineEnd{});
    writer->Put(0.1f).Put(std::numeric_limits<double>::lowest()).Put(LineEnd{});
    // Infinities and NaN come out empty, like Put() without an argument, but keep their places: 1
    // is the third value and 2 the sixth. Without a LineEnd the last line gets no line feed.
    writer->Put().Put(kInfinity).Put(1).Put(std::numeric_limits<float>::quiet_NaN()).Put(-kInfinity).Put(2);
    EXPECT_EQ(Written(*writer),
              "-9223372036854775808;2147483647;-32768\r\n"
              "0.3;-0.666666666666667;1e+15;999999999999999;0.0001;1e-05\r\n"
              "0.100000001490116;-1.79769313486232e+308\r\n"
              ";;1;;;2");
}

TEST_F(CsvWriter, FollowsLaterSettingsExceptTheDecimalPoint) {
    const auto tokenizer = Tokenizer();
    tokenizer->SetDecimalPoint(L',');
    const auto writer = tokenizer->CreateOStream();
    // The text has a null as its third character, and only the part before it is written.
    writer->Put(2.5).Put(StringBase(L"a.\0b", 4)).Put(LineEnd{});
    tokenizer->SetDecimalPoint(L'.');
    // Of several characters the writer uses the last one: the tab here, and # for comments below.
    tokenizer->SetDelimiters(L"|\t");
    tokenizer->SetLineFeeds(L"\n");
    tokenizer->SetStringSign(L'\'');
    tokenizer->SetCommentSigns(L"%#");
    writer->AddComment(L"note");
    // The comma stays because the decimal point was fixed when the writer was created. Texts, even
    // an empty one, now stand in string signs, with a sign inside doubled; numbers stay bare.
    writer->Put(2.5).Put(L"it's").Put(L"").Put(LineEnd{});
    EXPECT_EQ(Written(*writer), "2,5;a.\r\n#note\n2,5\t'it''s'\t''\n");
}

TEST_F(CsvWriter, EncodesInTheFormatThatTheTokenizerWasMadeWith) {
    const bool japanese = GetACP() == 932;
    const std::tuple<Encoding, std::string, std::uint64_t> cases[] = {
        {Encoding::Utf16, "\x30\x20\x2C\x6E", 2},
        {Encoding::Ansi, "\x89?", 2},
        {Encoding::Multibyte, japanese ? "\x81\xF1\x91\xAA" : "\x89?", japanese ? 4 : 2},
    };
    for (const auto& [encoding, bytes, expectedCount] : cases) {
        const auto tokenizer = Tokenizer(encoding);
        tokenizer->SetCharacterFormat(Encoding::Utf16);
        EXPECT_EQ(Written(tokenizer->CreateOStream()->Put(L"\u2030\u6E2C")), bytes);
        // The count is in units of the encoding: the Utf16 text has 4 bytes but counts as 2, while
        // two double-byte characters of the Japanese code page count as 4.
        EXPECT_EQ(count, expectedCount);
    }
}

// What a common CSV writer makes of texts with quotes, delimiters and line ends in them.
TEST_F(CsvWriter, DoublesAStringSignInsideATextAndReadsItBack) {
    const auto commaSeparated = [](ComPtr<MemoryFile> file) {
        const auto tokenizer = CreateCsvBlockLiro(file.Get(), Encoding::Ansi, 0, L',', 2.0);
        tokenizer->SetLineFeeds(L"\r\n");
        tokenizer->SetStringSign(L'"');
        return tokenizer;
    };
    const auto writer = commaSeparated(MakeCom<MemoryFile>(""))->CreateOStream();
    for (const liro::test::QuotedRecord& record : liro::test::kQuotedRecords)
        writer->Put(record.first).Put(StringBase(record.text)).Put(record.last).Put(LineEnd{});
    const std::string written = Written(*writer);
    EXPECT_EQ(written, liro::test::kQuotedRecordsCsv);

    const auto tokenizer = commaSeparated(MakeCom<MemoryFile>(written));
    for (const liro::test::QuotedRecord& record : liro::test::kQuotedRecords) {
        ASSERT_EQ(Next<std::int32_t>(*tokenizer), record.first);
        ASSERT_EQ(Next<StringBase>(*tokenizer).View(), record.text);
        ASSERT_EQ(Next<std::int32_t>(*tokenizer), record.last);
        // This relies on record.first numbering the records from 1. NextLine must fail after the
        // last record, although a line end follows it.
        ASSERT_EQ(tokenizer->NextLine(), record.first < std::ssize(liro::test::kQuotedRecords));
    }
}

TEST_F(CsvWriter, IsReadBackByBothTokenizersInEachFormat) {
    constexpr int kRows = 1500;
    const conv::TimeFields time{2024, 2, 29, 23, 59, 58, 0.25};
    for (const Encoding encoding : {Encoding::Utf16, Encoding::Ansi, Encoding::Multibyte}) {
        // Encoding::Ansi is written in the western code page, and read in the process's own.
        StringBase text = L"a; \"b\"\u00E4";
        if (encoding == Encoding::Utf16)
            text += L"\u6E2C\U0001F600";
        else if (GetACP() == 932)
            text = encoding == Encoding::Multibyte ? L"a; \"\u8868\"\u6E2C" : L"a; \"b\"";

        for (const bool forDataFiles : {false, true}) {
            // The tokenizer is made while the file is empty and reads it only after the writer has
            // filled it, so it must not hold on to the empty state.
            const auto file = NewFile();
            const auto tokenizer = forDataFiles ? CreateCsvBlockLiro(file.Get(), encoding, 0, L';', 2.0)
                                                : CreateCsvBlock(file.Get(), encoding, 0, L';');
            tokenizer->SetStringSign(L'"');
            tokenizer->SetCommentSign(L'#');
            tokenizer->SetDecimalPoint(L',');
            tokenizer->SetTimeFormat(L"DD.MM.YYYY hh:mm:ss.fff");
            const auto writer = tokenizer->CreateOStream();
            for (int row = 0; row < kRows; ++row) {
                writer->AddComment(L"1;2");
                // INT64_MAX - row would lose its low digits on a way through double. Multiples of
                // 0.125 are exact in binary and, up to 187.375 here, fit into 15 digits, so the
                // values read back can be compared for equality.
                writer->Put(INT64_MAX - row).Put(row * -0.125).Put().Put(text).Put(time).Put(LineEnd{});
            }
            writer->WriteTo(file.Get());

            for (int row = 0; row < kRows; ++row) {
                ASSERT_EQ(Next<std::int64_t>(*tokenizer), INT64_MAX - row);
                ASSERT_EQ(Next<double>(*tokenizer), row * -0.125);
                ASSERT_EQ(tokenizer->SkipValueOfType(DataTypeCode::Float64), ValueStatus::NoValue);
                ASSERT_EQ(Next<StringBase>(*tokenizer).View(), text.View());
                ASSERT_EQ(Next<conv::TimeFields>(*tokenizer), time);
                ASSERT_EQ(tokenizer->NextLine(), row + 1 < kRows);
            }
        }
    }
}

TEST_F(CsvWriter, SpillsOldLinesAndStartsAfreshOnceWritten) {
    const ScratchFolder scratch;
    auto writer = Tokenizer()->CreateOStream();
    std::string expected;
    for (int line = 1; line <= 120; ++line) {
        writer->Put(line).EndLine();
        expected += std::to_string(line) + "\r\n";
        EXPECT_EQ(scratch.FileCount(), line > 50 ? 1 : 0);
    }
    writer->Put(L"open");
    // A MemoryFile refuses to be written, so this attempt fails, and the writer must still have
    // its lines for the next one.
    EXPECT_THROW(writer->WriteTo(TextFile(L"", Encoding::Ansi).Get()), Exception);
    EXPECT_EQ(Written(*writer), expected + "open");
    EXPECT_EQ(count, expected.size() + 4);
    EXPECT_EQ(scratch.FileCount(), 0);
    // A successful WriteTo empties the writer, its unfinished line included, so the 7 below gets
    // no delimiter in front.
    EXPECT_EQ(Written(*writer), "");
    EXPECT_EQ(Written(writer->Put(7)), "7");

    for (int line = 0; line < 60; ++line)
        writer->EndLine();
    // These lines are never written out; letting go of the writer has to remove their scratch file
    // as well.
    writer.Reset();
    EXPECT_EQ(scratch.FileCount(), 0);
}

TEST_F(CsvWriter, RefusesWhatTheSettingsDoNotAllow) {
    const auto tokenizer = Tokenizer();
    const auto writer = tokenizer->CreateOStream();
    const auto comment = [&] { writer->AddComment(L"x"); };
    ExpectFailure(tStatus::InvalidState, L"No comment sign set. So we can't add comments!", comment);
    writer->WriteEmptyValue();
    // There is still no comment sign, so this message shows that the state of the line is checked
    // first.
    ExpectFailure(tStatus::InvalidState, L"No comments allowed in non empty lines!", comment);
    ExpectFailure(tStatus::FormatMissing, L"No time format set!", [&] { writer->Put(conv::TimeFields{}); });

    constexpr std::wstring_view kBadSettings = L"Csv configuration not O.K.!";
    tokenizer->SetDelimiters(L"");
    // The writer was created with valid settings but looks at the tokenizer's present ones.
    ExpectFailure(tStatus::InvalidState, kBadSettings, [&] { writer->Put(1); });
    ExpectFailure(tStatus::InvalidState, kBadSettings, [&] { tokenizer->CreateOStream(); });
    tokenizer->SetDelimiters(L";");
    tokenizer->SetLineFeeds(L"");
    ExpectFailure(tStatus::InvalidState, kBadSettings, [&] { tokenizer->CreateOStream(); });
}

}  // namespace
}  // namespace qo::util::file
