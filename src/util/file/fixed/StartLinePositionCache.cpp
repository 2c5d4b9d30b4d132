/*
 * Works out where the lines of a block start and which of them is the last with data. With a
 * positive width the starts are calculated; otherwise one scan, over bytes where the line feed has
 * a fixed byte pattern and over decoded characters elsewhere, notes each line's end as the start
 * of the next. These positions go in batches through m_newStarts into m_starts. The walk back to
 * the last data line uses Lookup, so it must run after the starts are complete.
 */
#include "util/file/fixed/StartLinePositionCache.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <utility>

#include "util/file/Bytes16.h"
#include "util/file/CharacterStream.h"

namespace qo::util::file::fixedWidth {
namespace {

constexpr std::size_t kStartsInBatch = 1024;

// The bytes that stand for the line feeds wherever they occur, if there are such.
std::optional<std::string> LineFeedBytes(const LineRules& rules) {
    // A lead byte swallows whatever follows it.
    if (rules.encoding == Encoding::Multibyte || rules.lineFeeds.empty())
        return std::nullopt;
    std::string bytes;
    for (const wchar_t character : rules.lineFeeds) {
        if (rules.encoding == Encoding::Ansi && character >= kAsciiEnd)
            return std::nullopt;
        // The low byte goes first: in UTF-16, CR LF becomes 0D 00 0A 00.
        bytes += static_cast<char>(character);
        if (rules.encoding == Encoding::Utf16)
            bytes += static_cast<char>(character >> 8);
    }
    return bytes;
}

// The first index in [from, end) that holds `wanted`, else one of `end` or more. It reads into the padding of
// the view.
std::size_t FindByte(const std::uint8_t* bytes, std::size_t from, std::size_t end, Bytes16 wanted) {
    for (; from < end; from += Bytes16::kSize) {
        if (const std::uint32_t found = Bytes16::Load(bytes + from).Equal(wanted).TopBits())
            return from + static_cast<std::size_t>(std::countr_zero(found));
    }
    return from;
}

}  // namespace

CStartLinePositionCache::CStartLinePositionCache(IFileIO* file, std::uint64_t fileSize,
                                                 const LineRules& rules, std::size_t windowSize,
                                                 std::size_t memoryBudget)
    : m_start(rules.position), m_end(rules.position), m_starts(memoryBudget) {
    if (rules.width > 0)
        Divide(fileSize, rules);
    else
        Build(file, rules, windowSize);
    FindLastDataLine(file, rules, windowSize);
}

void CStartLinePositionCache::Lookup(std::uint64_t firstLine, std::span<std::uint64_t> starts) {
    if (m_width == 0) {
        m_starts.Read(firstLine * sizeof(std::uint64_t), starts.size_bytes(), starts.data());
        return;
    }
    for (std::uint64_t& start : starts)
        start = std::min(m_start + firstLine++ * m_width, m_end);
}

void CStartLinePositionCache::Divide(std::uint64_t fileSize, const LineRules& rules) {
    m_width = static_cast<std::uint64_t>(rules.width);
    if (fileSize <= m_start)
        return;
    // Rounds up, so that a rest shorter than the width is a line too: 20 bytes at width 8 give 19
    // / 8 + 1 = 3. The return above keeps the subtraction from wrapping.
    m_lineCount = std::min((fileSize - m_start - 1) / m_width + 1, rules.maximumLines);
    m_end = std::min(fileSize, m_start + m_lineCount * m_width);
}

void CStartLinePositionCache::Build(IFileIO* file, const LineRules& rules, std::size_t windowSize) {
    // The block's start goes in first and each line then adds its end, so n lines leave n + 1
    // positions and Lookup can bound the last line as well.
    m_newStarts.push_back(m_start);
    if (const auto lineFeeds = LineFeedBytes(rules)) {
        CachedFileIO window(file, windowSize);
        ScanBytes(window, rules, *lineFeeds);
    } else {
        ScanCharacters(file, rules, windowSize);
    }
    StoreNewStarts();
}

// Finds the lines that ScanCharacters would, without decoding.
void CStartLinePositionCache::ScanBytes(CachedFileIO& window, const LineRules& rules,
                                        std::string_view lineFeeds) {
    // 0 for one byte per character and 1 for two: both the shift from bytes to characters and the
    // mask for an offset inside a character.
    const std::uint64_t unitShift = GetBytesPerCharacter(rules.encoding) - 1;
    const Bytes16 firstByte(lineFeeds.front());
    const auto isSame = [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; };
    for (std::uint64_t position = m_start;;) {
        const auto bytes = window.View(position, lineFeeds.size());
        if (bytes.size() < lineFeeds.size()) {
            // m_end is where the unfinished line starts. An odd byte at the end of UTF-16 data is
            // dropped: a line from 100 with data up to 107 has 3 characters and ends at 106.
            const std::uint64_t length = (position + bytes.size() - m_end) >> unitShift;
            AddLine(m_end + (length << unitShift), length);
            return;
        }
        const std::size_t end = bytes.size() - lineFeeds.size() + 1;
        std::size_t next = 0;
        for (std::size_t at; (at = FindByte(bytes.data(), next, end, firstByte)) < end;) {
            // In UTF-16 the bytes of a line feed can also straddle two characters: U+0A41 before
            // U+4200 is 41 0A 00 42, with 0A 00 at an odd offset.
            const bool startsCharacter = ((position + at - m_start) & unitShift) == 0;
            if (!startsCharacter || !std::equal(lineFeeds.begin(), lineFeeds.end(), &bytes[at], isSame)) {
                next = at + 1;
                continue;
            }
            next = at + lineFeeds.size();
            if (EndLine(position + next, (position + next - m_end) >> unitShift, rules.maximumLines))
                return;
        }
        // The last lineFeeds.size() - 1 bytes are viewed again, since a line feed may be split
        // there: if it has 4 bytes, a view of 64 moves on by 61. After a match at 60, `next` is
        // 64, so the matched bytes are not used twice.
        position += std::max(next, end);
    }
}

void CStartLinePositionCache::ScanCharacters(IFileIO* file, const LineRules& rules, std::size_t windowSize) {
    CharacterStream stream(file, rules.encoding, m_start, windowSize);
    const std::wstring& lineFeeds = rules.lineFeeds;
    // The line's latest characters, as a ring.
    std::wstring latest(std::bit_ceil(lineFeeds.size()), L'\0');
    const std::size_t ringMask = latest.size() - 1;
    std::uint64_t length = 0;
    const auto endsLine = [&] {
        std::size_t matched = 0;
        // `length` is back at 0 after each line, so the ring's leftovers from the line before
        // can't take part in a match.
        while (matched < std::min(lineFeeds.size(), length) &&
               latest[(length - 1 - matched) & ringMask] == lineFeeds[lineFeeds.size() - 1 - matched])
            ++matched;
        return matched != 0 && matched == lineFeeds.size();
    };
    for (wchar_t character; stream.GetNextCharacter(character);) {
        latest[length++ & ringMask] = character;
        if (endsLine() && EndLine(stream.GetPosition(), std::exchange(length, 0), rules.maximumLines))
            return;
    }
    AddLine(stream.GetPosition(), length);
}

void CStartLinePositionCache::AddLine(std::uint64_t end, std::uint64_t length) {
    if (m_newStarts.size() == kStartsInBatch)
        StoreNewStarts();
    m_newStarts.push_back(end);
    m_end = end;
    m_lastLineLength = length;
    ++m_lineCount;
}

// Adds a line that its line feed ends, and answers whether the block is full.
bool CStartLinePositionCache::EndLine(std::uint64_t end, std::uint64_t length, std::uint64_t maximumLines) {
    AddLine(end, length);
    // True only when the block is full. Otherwise the scan goes on and adds the rest behind this
    // line feed, if only as an empty line, through AddLine.
    m_lastLineHasFeed = m_lineCount >= maximumLines;
    return m_lastLineHasFeed;
}

// Walks back over the lines that hold no data. Of the last line that holds data it reads the first
// characters; a multibyte line is counted through, but for the last that line feeds divide, which the scan
// counted.
void CStartLinePositionCache::FindLastDataLine(IFileIO* file, const LineRules& rules,
                                               std::size_t windowSize) {
    const bool countsCharacters = rules.encoding == Encoding::Multibyte;
    CharacterStream stream(file, rules.encoding, m_start, windowSize);
    std::array<std::uint64_t, 2> bounds{};
    for (std::uint64_t line = m_lineCount; line-- > 0;) {
        Lookup(line, bounds);
        stream.SetPosition(bounds[0]);
        const bool isLast = line + 1 == m_lineCount;
        const std::uint64_t feed =
            m_width == 0 && (!isLast || m_lastLineHasFeed) ? rules.lineFeeds.size() : 0;
        std::optional<std::uint64_t> length;
        if (isLast && m_width == 0)
            length = m_lastLineLength;
        else if (!countsCharacters)
            length = (bounds[1] - bounds[0]) / stream.GetBytesPerCharacter();
        if (const auto characters = MeasureData(stream, bounds[1], length, feed)) {
            m_dataLineCount = line + 1;
            m_lastDataLineLength = *characters;
            return;
        }
    }
}

// The characters of the line before its `feed` line feed characters, unless none of them is other than CR and
// LF. Without its length, the line is read to its end.
std::optional<std::uint64_t> CStartLinePositionCache::MeasureData(CharacterStream& stream, std::uint64_t end,
                                                                  std::optional<std::uint64_t> length,
                                                                  std::uint64_t feed) {
    const auto isLineEnd = [](wchar_t character) { return character == L'\r' || character == L'\n'; };
    std::optional<std::uint64_t> firstData;
    std::uint64_t read = 0;
    for (wchar_t character = 0; stream.GetPosition() < end; ++read) {
        // With a known length the first data character settles the answer, and without one the
        // search stops short of the line feed. The sum avoids a subtraction that could wrap.
        if ((length && (firstData || read + feed >= *length)) || !stream.GetNextCharacter(character))
            break;
        if (!firstData && !isLineEnd(character))
            firstData = read;
    }
    const std::uint64_t characters = length.value_or(read);
    // The data must stand before the line feed, which may itself consist of characters other than
    // CR and LF: a line that is only the line feed ";" gives 0 + 1 < 1, so no data, while "ab"
    // with CR LF gives 0 + 2 < 4 and 2 characters.
    if (firstData && *firstData + feed < characters)
        return characters - feed;
    return std::nullopt;
}

void CStartLinePositionCache::StoreNewStarts() {
    m_starts.Append(m_newStarts.data(), m_newStarts.size() * sizeof(std::uint64_t));
    m_newStarts.clear();
}

}  // namespace qo::util::file::fixedWidth
