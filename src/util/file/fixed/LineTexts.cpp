/*
 * Cuts a range of character columns out of consecutive lines and keeps each line's share as a text
 * view. Load takes all the bytes from one view of the window; ANSI bytes serve as they stand,
 * while other text is narrowed when it is all ASCII and otherwise decoded into wide texts.
 * m_isNarrow records which set of lines Visit hands out. The views point into the window or into
 * the buffers that the next Load fills again.
 */
#include "util/file/fixed/LineTexts.h"

#include <algorithm>
#include <bit>

#include "util/file/Bytes16.h"
#include "util/file/Exception.h"
#include "util/file/INumericFormat.h"

namespace qo::util::file::fixedWidth {
namespace {

// Reads into the padding behind the text.
bool IsAscii(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); i += Bytes16::kSize) {
        const std::uint32_t others = Bytes16::Load(&text[i]).TopBits();
        // The lowest bit is the earliest hit, so when that one lies behind the text the others do
        // too: of 20 bytes the second load covers 16 to 31, and a hit at 21 is padding.
        if (others != 0 && i + static_cast<std::size_t>(std::countr_zero(others)) < text.size())
            return false;
    }
    return true;
}

}  // namespace

LineTexts::LineTexts(IFileIO* file, Encoding encoding, std::size_t windowSize)
    : m_window(file, windowSize), m_encoding(encoding), m_windowSize(windowSize) {}

std::size_t LineTexts::Load(std::span<const std::uint64_t> starts, std::uint64_t firstColumn,
                            std::uint64_t endColumn) {
    // A column of multibyte text is found only by decoding from the start of the line.
    const bool isMultibyte = m_encoding == Encoding::Multibyte;
    const std::uint64_t unit = isMultibyte ? kMaxCharacterBytes : GetBytesPerCharacter(m_encoding);
    const std::uint64_t firstByte = isMultibyte ? 0 : firstColumn * unit;
    // An offset past the line's end is cut to that end, so a short line gives a shorter or empty
    // text and does not run into the next one.
    const auto positionIn = [starts](std::size_t line, std::uint64_t byte) {
        return starts[line] + std::min(byte, starts[line + 1] - starts[line]);
    };

    const std::uint64_t origin = positionIn(0, firstByte);
    std::size_t count = 1;
    // `starts` holds one position more than there are lines. The first line is taken even when it
    // alone exceeds the window size; another joins only while its last wanted byte stays within
    // that size of the origin.
    while (count + 1 < starts.size() && positionIn(count, endColumn * unit) - origin <= m_windowSize)
        ++count;
    const std::size_t needed = positionIn(count - 1, endColumn * unit) - origin;
    const auto bytes = m_window.View(origin, std::max<std::size_t>(needed, 1));
    if (bytes.size() < needed)
        throw Exception::EndOfData();

    // Even a view of nothing must have its padding.
    static constexpr char kNothing[conv::INumericFormat::kBatchPadding] = {};
    const char* const text = needed == 0 ? kNothing : reinterpret_cast<const char*>(bytes.data());
    m_narrowLines.resize(count);
    for (std::size_t line = 0; line < count; ++line) {
        m_narrowLines[line] = {text + (positionIn(line, firstByte) - origin),
                               text + (positionIn(line, endColumn * unit) - origin)};
    }
    m_isNarrow = m_encoding == Encoding::Ansi || (isMultibyte ? NarrowMultibyte(firstColumn) : NarrowUtf16());
    if (!m_isNarrow)
        Decode(isMultibyte ? firstColumn : 0, endColumn);
    return count;
}

// False, with the lines left as they are, unless all of them are ASCII.
bool LineTexts::NarrowUtf16() {
    std::size_t length = 0;
    for (const std::string_view line : m_narrowLines)
        length += line.size() / 2;
    m_narrowText.resize(std::max(m_narrowText.size(), length + conv::INumericFormat::kBatchPadding));

    char* next = m_narrowText.data();
    for (const std::string_view line : m_narrowLines) {
        // A whole block is stored even for a shorter rest. The next line overwrites what spills
        // over, and behind the last line it lands in the padding, so the lines must be written
        // front to back.
        for (std::size_t i = 0; i < line.size() / 2; i += Bytes16::kSize)
            Bytes16::LoadNarrowed(&line[2 * i]).Store(next + i);
        next += line.size() / 2;
    }
    if (!IsAscii({m_narrowText.data(), length}))
        return false;

    next = m_narrowText.data();
    for (std::string_view& line : m_narrowLines) {
        line = {next, line.size() / 2};
        // The assignment has already halved line.size(), so this steps by characters.
        next += line.size();
    }
    return true;
}

// False, with the lines left as they are, unless all of them are ASCII.
bool LineTexts::NarrowMultibyte(std::uint64_t firstColumn) {
    if (!std::ranges::all_of(m_narrowLines, IsAscii))
        return false;
    for (std::string_view& line : m_narrowLines)
        line.remove_prefix(std::min(firstColumn, line.size()));
    return true;
}

void LineTexts::Decode(std::uint64_t skippedColumns, std::uint64_t endColumn) {
    // No line has more characters than bytes, so the text does not move while it grows.
    std::size_t bytes = 0;
    for (const std::string_view line : m_narrowLines)
        bytes += line.size();
    m_wideText.clear();
    m_wideText.reserve(bytes);
    m_wideLines.clear();
    for (const std::string_view line : m_narrowLines) {
        const std::size_t start = m_wideText.size();
        DecodeCharacters(m_encoding, AsBytes(line), std::min(endColumn, line.size()), m_wideText);
        // A line of 3 characters with 4 columns to skip gives an empty text.
        const std::size_t skipped = std::min(skippedColumns, m_wideText.size() - start);
        m_wideLines.push_back(std::wstring_view(m_wideText).substr(start + skipped));
    }
}

}  // namespace qo::util::file::fixedWidth
