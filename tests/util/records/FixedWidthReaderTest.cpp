/*
 * Checks the reader of fixed width text columns against a slow model that splits the same file one
 * character at a time. The model finds the lines, drops those without data at the end and cuts out
 * the cells, which are then compared with what the channels give in small windows. Channels share
 * one block: a pass for one of them may read numbers ahead for others, so the tests also change
 * the block between two pulls and expect no stale value or flag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "support/ScratchFolder.h"
#include "util/file/CharacterStream.h"
#include "util/file/MemoryFile.h"
#include "util/file/fixed/IFixedWidthBlockReader.h"

namespace qo::util::file::fixedWidth {
namespace {

using Texts = std::vector<std::wstring>;

// One round's choices. The position counts bytes, empty lineFeeds mean that the text has no line
// ends, and from version 1.5 on a cell that the line reaches only in part still has its text.
struct Settings {
    Encoding encoding;
    std::uint64_t position;
    std::wstring lineFeeds;
    std::wstring trim;
    std::uint64_t maximumLines;
    double version;
};

// The block's lines, found one character at a time.
Texts PlainLines(IFileIO* file, const Settings& settings) {
    // There is at least one line, even for an empty file. A line feed at the very end opens one
    // more, empty line: 12, LF, 34, LF gives three lines.
    Texts lines(1);
    CharacterStream stream(file, settings.encoding, settings.position);
    for (wchar_t character; stream.GetNextCharacter(character);) {
        lines.back() += character;
        // The line keeps its line feed, and comparing the whole end finds one of several
        // characters at its last character.
        if (!settings.lineFeeds.empty() && lines.back().ends_with(settings.lineFeeds)) {
            // Stopping before the next line is added keeps the count at the limit.
            if (lines.size() == settings.maximumLines)
                break;
            lines.emplace_back();
        }
    }
    return lines;
}

// The lines up to the last one that has a character other than CR and LF before its line feed.
Texts DataLines(Texts lines, const Settings& settings) {
    // Blanks count as data here; a line of spaces is kept.
    const auto holdsData = [&](const std::wstring& line) {
        const bool endsWithLineFeed = !settings.lineFeeds.empty() && line.ends_with(settings.lineFeeds);
        const std::wstring_view text = std::wstring_view(line).substr(
            0, line.size() - (endsWithLineFeed ? settings.lineFeeds.size() : 0));
        return text.find_first_not_of(L"\r\n") != std::wstring_view::npos;
    };
    // Only lines at the end go. An empty line between two others stays and gives its cells.
    while (!lines.empty() && !holdsData(lines.back()))
        lines.pop_back();
    return lines;
}

// No cell holds the line feed that ends its line, unless `withLineFeeds`. The last line gives the cells that
// it reaches before its line feed, but for one that it reaches only in part with nothing but blanks, CR, LF
// and trim characters.
Texts PlainCells(const Texts& lines, const Settings& settings, std::size_t column, std::size_t length,
                 std::size_t samples, bool withLineFeeds = false) {
    Texts cells;
    for (const std::wstring& line : lines) {
        const bool endsWithLineFeed = !settings.lineFeeds.empty() && line.ends_with(settings.lineFeeds);
        const std::size_t beforeLineFeed = line.size() - (endsWithLineFeed ? settings.lineFeeds.size() : 0);
        const std::size_t text = withLineFeeds ? line.size() : beforeLineFeed;
        for (std::size_t at = column; at < column + samples * length; at += length) {
            // The line feed counts for whether a cell is whole, though its characters are left out
            // of the text. A cell of 5 characters over 1234 and LF is whole and gives 1234 in
            // every version.
            const bool isWhole = at + length <= line.size();
            const std::wstring reached =
                line.substr(0, beforeLineFeed).substr(std::min(at, beforeLineFeed), length);
            // The address tells the last line from an earlier one with the same text. With cells
            // of 2 characters, a last line of 12 and one blank gives the cell 12 and stops at the
            // blank.
            if (&line == &lines.back() && reached.size() < length &&
                reached.find_first_not_of(L" \r\n" + settings.trim) == std::wstring::npos)
                break;
            std::wstring cell;
            // Before version 1.5 a cell that is not whole stays empty, but it still counts as a
            // cell.
            if (isWhole || (settings.version >= 1.5 && at < line.size()))
                cell = line.substr(0, text).substr(std::min(at, text), length);
            // If the cell has nothing but trim characters, the search gives npos and all of it
            // goes. The next line then adds 1 to npos, which is 0, and erases nothing from an
            // empty text.
            cell.erase(0, cell.find_first_not_of(settings.trim));
            cell.erase(cell.find_last_not_of(settings.trim) + 1);
            cells.push_back(cell);
        }
    }
    return cells;
}

// Mostly digits in ragged lines. The odd characters have a line feed or a lead byte in one of their halves.
std::string RandomBytes(std::mt19937& random, const Settings& settings, bool onlyAscii) {
    const std::wstring common = L"0123456789012345678901234567   .,-e\t\r\n";
    const std::wstring odd = settings.encoding == Encoding::Utf16 ? L"\x0A31\x310A\x00E9" : L"\x88\x9F\xE9";
    std::wstring text;
    for (auto lines = random() % 60; lines > 0; --lines) {
        // One line in eight is shorter than 20 characters, so that columns end inside a line or
        // lie beyond it.
        for (auto length = random() % 8 == 0 ? random() % 20 : 40; length > 0; --length)
            text += !onlyAscii && random() % 90 == 0 ? odd[random() % 3] : common[random() % common.size()];
        text += settings.lineFeeds;
    }
    // Half of the texts lose up to 29 characters, so the last line may end in the middle of a cell
    // or of its line feed. The minimum keeps the size from wrapping below 0.
    text.resize(text.size() - std::min<std::size_t>(text.size(), random() % 2 * (random() % 30)));
    // The bytes before the block are line feeds, so a reader that starts too early finds too many
    // lines.
    std::string bytes(settings.position, '\n');
    for (const wchar_t character : text) {
        // The low byte comes first, and UTF-16 gets the high byte after it.
        bytes += static_cast<char>(character);
        if (settings.encoding == Encoding::Utf16)
            bytes += static_cast<char>(character >> 8);
    }
    // The extra byte is half a character in UTF-16 and one more digit in the other encodings.
    return random() % 4 == 0 ? bytes + '7' : bytes;
}

template <class T>
std::vector<T> Pull(IFixedWidthChannelReaderBase& channel, std::uint64_t window) {
    // The cast is not checked, so T must be the type that the channel was added with.
    auto& reader = static_cast<IFixedWidthChannelReader<T>&>(channel);
    std::vector<T> values(reader.GetValueCount());
    // The full window is asked for even where fewer values remain. The reader has to stop at its
    // last value, or it would write past the vector.
    for (std::uint64_t start = 0; start < values.size(); start += window)
        EXPECT_EQ(reader.GetValues(start, window, &values[start]), std::min(window, values.size() - start));
    return values;
}

// The line feeds that values leave out change no number.
template <class T>
void ExpectNumbers(IFixedWidthChannelReaderBase& channel, std::uint64_t window, const Texts& cells,
                   const Texts& cellsWithLineFeeds, const conv::INumericFormat& format) {
    std::vector<T> expected;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Both lists have the same number of cells, because PlainCells decides where the last line
        // stops without looking at withLineFeeds.
        expected.push_back(format.ToNumber<T>(cells[i]));
        EXPECT_EQ(format.ToNumber<T>(cellsWithLineFeeds[i]), expected.back());
    }
    EXPECT_EQ(Pull<T>(channel, window), expected);
}

// The windows and budgets are so small that every edge, the scratch file and the shared passes take part.
TEST(FixedWidthReader, GivesWhatReadingCharacterByCharacterGives) {
    const liro::test::ScratchFolder scratch;
    std::ptrdiff_t scratchFilesSeen = 0;
    std::mt19937 random(3);
    const Texts lineFeeds = {L"\n", L"\n", L"\r\n", L"\r\r\n", L"\xE9", L""};
    const Texts trims = {L"", L" ", L"\n\r 0\xE9"};
    // The first round that fails ends the loop, and the trace names it.
    for (int round = 0; round < 600 && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        const Settings settings{static_cast<Encoding>(1 + round % 3),
                                random() % 4,
                                lineFeeds[random() % lineFeeds.size()],
                                trims[random() % trims.size()],
                                random() % 4 == 0 ? 1 + random() % 60 : kAllLines,
                                random() % 4 == 0 ? 1.4 : 1.5};
        const auto file = MakeCom<MemoryFile>(RandomBytes(random, settings, random() % 2 == 0));
        const auto numbers = conv::CreateNumericFormat();
        const ReaderLimits limits{8 + random() % 400, 16 + random() % 200, {random() % 4000, 1}};
        const auto block = CreateFixedWidthBlockReader(file.Get(), settings.position, settings.encoding,
                                                       numbers.Get(), nullptr, settings.version, limits);
        block->SetLineFeeds(settings.lineFeeds);
        block->SetTrimCharacters(settings.trim);
        block->put_BlockLength(settings.maximumLines);
        // The channels get the indexes 0 to 5 and their types repeat after three, which the choice
        // by index % 3 below relies on.
        for (int i = 0; i < 2; ++i) {
            block->AddChannel<double>(1 + random() % 6);
            block->AddChannel<std::int16_t>(1 + random() % 6);
            block->AddChannel<StringBase>(1 + random() % 6);
        }

        const Texts allLines = PlainLines(file.Get(), settings);
        const Texts lines = DataLines(allLines, settings);
        const std::uint64_t window = 1 + random() % 70;
        for (const auto& channel : block->NewEnum())
            channel->put_SampleWidth(1 + random() % 3);
        // The later pulls change something half way, which the numbers read ahead must not survive.
        for (int pull = 0; pull < 3; ++pull) {
            std::size_t column = 0;
            for (const auto& channel : block->NewEnum()) {
                const std::uint32_t index = channel->get_Index();
                // By now channels 0 to 2 have been pulled and may have had later numbers read
                // ahead. A new width of channel 3 moves the columns of 4 and 5 as well, so those
                // numbers no longer hold.
                if (pull == 1 && index == 3)
                    channel->put_CharacterCount(1 + random() % 6);
                // The model converts with the same format object, so its expected numbers follow
                // the new decimal point too.
                if (pull == 2 && index == 3)
                    numbers->SetDecimalPoint(L',');
                const std::size_t length = channel->get_CharacterCount();
                const Texts cells = PlainCells(lines, settings, column, length, channel->get_SampleWidth());
                const Texts withLineFeeds =
                    PlainCells(lines, settings, column, length, channel->get_SampleWidth(), true);
                // The next channel begins behind all samples of this one, with the width as it is
                // after the change.
                column += length * channel->get_SampleWidth();
                if (index % 3 == 0)
                    ExpectNumbers<double>(*channel, window, cells, withLineFeeds, *numbers);
                else if (index % 3 == 1)
                    ExpectNumbers<std::int16_t>(*channel, window, cells, withLineFeeds, *numbers);
                else
                    EXPECT_TRUE(
                        std::ranges::equal(Pull<StringBase>(*channel, window), cells, {}, &StringBase::View));
            }
        }
        // With a limit, the block's length counts the lines without data at the end too, which the
        // cells leave out. Without one it stays kAllLines.
        EXPECT_EQ(block->get_BlockLength(), settings.maximumLines == kAllLines ? kAllLines : allLines.size());
        // This has to be counted while the block is alive, as its scratch file is gone once the
        // rounds are over.
        scratchFilesSeen += scratch.FileCount();
    }
    // If no round had used a scratch file, the comparisons would say nothing about it.
    EXPECT_GT(scratchFilesSeen, 0);
    EXPECT_EQ(scratch.FileCount(), 0);
}

TEST(FixedWidthReader, NumbersReadAheadSurviveNoChangeOfTheBlock) {
    using Block = IFixedWidthBlockReader;
    using Numbers = std::vector<std::int32_t>;
    const struct {
        const char* name;
        void (*change)(Block&);
        Numbers third;
    } cases[] = {
        {"nothing", [](Block&) {}, {31, 32}},
        {"swap", [](Block& block) { block.Swap(0, 3); }, {13, 23}},
        {"remove", [](Block& block) { block.Remove(0); }, {13, 23}},
        {"samples", [](Block& block) { block.Item(0)->put_SampleWidth(0); }, {12, 22}},
        {"trim", [](Block& block) { block.SetTrimCharacters(L"3"); }, {1, 2}},
        {"position", [](Block& block) { block.put_Position(9); }, {32}},
        {"line feeds", [](Block& block) { block.SetLineFeeds(L"41"); }, {31, 23}},
        {"width", [](Block& block) { block.put_BlockWidth(10); }, {31, 24}},
    };
    // The widths 3, 1, 2 and 2 put the third channel on characters 4 and 5, which hold 31 and 32.
    // After the swap it starts at 3 and gets 13 and 23; with blocks 10 wide, its second cell is
    // the 24 at 14 and 15 of the whole text. After the removal, Item(2) is the former fourth
    // channel.
    const auto file = MakeCom<MemoryFile>(std::string("11213141\n12223242\n"));
    for (const auto& [name, change, third] : cases) {
        const auto block = CreateFixedWidthBlockReader(file.Get(), 0, Encoding::Ansi,
                                                       conv::CreateNumericFormat().Get(), nullptr, 1.6);
        block->SetLineFeeds(L"\n");
        for (const std::uint32_t characters : {3u, 1u, 2u, 2u})
            block->AddChannel<std::int32_t>(characters);
        // These two pulls give the reader cause to read the third channel ahead. Without them the
        // changes would meet nothing that could go stale.
        Pull<std::int32_t>(*block->Item(0), 2);
        Pull<std::int32_t>(*block->Item(1), 2);
        change(*block);
        EXPECT_EQ(Pull<std::int32_t>(*block->Item(2), 2), third) << name;
    }
}

// An integer's flag rests on the numbers read before only while they hold: those that the shared pass read
// ahead, or the channel's own values. Each change makes a text a word for no finite number where the column
// held a number other than 0, but that of the symbols, in which no word is written: a thousands separator
// beside a word leaves a text that is no number. The last line is no row of the shared pass, so that a line
// follows the one that changes.
TEST(FixedWidthReader, FlagsOfIntegersFollowAChangeOfTheBlock) {
    using Block = IFixedWidthBlockReader;
    using Flags = std::vector<std::uint16_t>;
    constexpr std::uint16_t kValid = 15;
    const struct {
        const char* name;
        std::string text;  // for a channel of 3 characters, then one of 4
        void (*change)(Block&, conv::INumericFormat&);
        Flags second;
    } cases[] = {
        {"nothing", "1239nan\n1111111\n", [](Block&, conv::INumericFormat&) {}, {kValid, kValid}},
        {"trim",
         "1239nan\n1111111\n",
         [](Block& block, conv::INumericFormat&) { block.SetTrimCharacters(L"9"); },
         {0, kValid}},
        {"symbols",
         "1239nan\n1111111\n",
         [](Block&, conv::INumericFormat& numbers) { numbers.SetThousandSeparator(L'9'); },
         {kValid, kValid}},
        {"characters",
         "1234nan\n1111111\n",
         [](Block& block, conv::INumericFormat&) { block.Item(0)->put_CharacterCount(4); },
         {0, kValid}},
        {"position",
         "1234567\n123-inf\n1111111\n",
         [](Block& block, conv::INumericFormat&) { block.put_Position(8); },
         {0, kValid}},
    };
    // In the case of the trim characters the second channel's first cell is 9nan, whose number is
    // 9; without the 9 it is nan, and its flag becomes 0. A first channel of 4 characters turns
    // 4nan into nan, and position 8 turns 4567 into -inf.
    for (const auto& [name, text, change, second] : cases) {
        // The flag may rest on numbers from the shared pass or on the channel's own values, and
        // each has to be dropped by itself.
        for (const bool valuesFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << name << (valuesFirst ? ", its values read first" : ""));
            const auto numbers = conv::CreateNumericFormat();
            // The pointer to the file is gone after this statement, so the file lives on only
            // through the block.
            const auto block = CreateFixedWidthBlockReader(MakeCom<MemoryFile>(text).Get(), 0, Encoding::Ansi,
                                                           numbers.Get(), nullptr, 1.6);
            block->SetLineFeeds(L"\n");
            block->AddChannel<std::int32_t>(3);
            block->AddChannel<std::int64_t>(4);
            Pull<std::int32_t>(*block->Item(0), 2);
            if (valuesFirst)
                Pull<std::int64_t>(*block->Item(1), 2);
            change(*block, *numbers);
            auto& reader = static_cast<IFixedWidthChannelReader<std::int64_t>&>(*block->Item(1));
            // The flags start as 1, which is neither of the expected values, so one that is not
            // written shows.
            Flags flags(second.size(), 1);
            EXPECT_EQ(reader.GetValueFlags(0, flags, kValid), second.size());
            EXPECT_EQ(flags, second);
        }
    }
}
}  // namespace
}  // namespace qo::util::file::fixedWidth
