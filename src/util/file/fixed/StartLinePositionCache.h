#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/file/CachedFileIO.h"
#include "util/file/CharacterStream.h"
#include "util/file/Encoding.h"
#include "util/file/SpillBuffer.h"

namespace qo::util::file::fixedWidth {

// What makes the lines of a block.
struct LineRules {
    std::uint64_t position = 0;
    Encoding encoding = Encoding::Ansi;
    std::wstring lineFeeds;
    std::uint64_t maximumLines = UINT64_MAX;
    // When positive, the bytes of every line.
    std::int32_t width = -1;
};

// Where each line of a block starts. Lines that end at line feeds take one scan, at construction; the rest of
// the data behind the last line feed is a line too, even when it is empty. Lines of a width in bytes run to
// the end of the data, or to the most lines that the rules allow.
//
// A line holds data when a character other than CR and LF stands in it before its line feed. The lines behind
// the last one that does are no part of the values: a file that ends with a line feed, or with empty lines,
// or with the CR of a line end that is taken as LF alone, has no values there. A line of blanks holds data.
class CStartLinePositionCache {
public:
    CStartLinePositionCache(IFileIO* file, std::uint64_t fileSize, const LineRules& rules,
                            std::size_t windowSize, std::size_t memoryBudget);

    // All the lines, the empty ones at the end included.
    std::uint64_t LineCount() const { return m_lineCount; }
    // The lines up to the last that holds data, and the characters of that last one before its line feed (not
    // its bytes, under a width).
    std::uint64_t DataLineCount() const { return m_dataLineCount; }
    std::uint64_t LastDataLineLength() const { return m_lastDataLineLength; }

    // The byte positions at which the lines from `firstLine` on start. Line LineCount() starts where the
    // block ends.
    void Lookup(std::uint64_t firstLine, std::span<std::uint64_t> starts);

private:
    void Divide(std::uint64_t fileSize, const LineRules& rules);
    void Build(IFileIO* file, const LineRules& rules, std::size_t windowSize);
    void ScanBytes(CachedFileIO& window, const LineRules& rules, std::string_view lineFeeds);
    void ScanCharacters(IFileIO* file, const LineRules& rules, std::size_t windowSize);
    void AddLine(std::uint64_t end, std::uint64_t length);
    bool EndLine(std::uint64_t end, std::uint64_t length, std::uint64_t maximumLines);
    void StoreNewStarts();
    void FindLastDataLine(IFileIO* file, const LineRules& rules, std::size_t windowSize);
    static std::optional<std::uint64_t> MeasureData(CharacterStream& stream, std::uint64_t end,
                                                    std::optional<std::uint64_t> length, std::uint64_t feed);

    std::uint64_t m_lineCount = 0;
    std::uint64_t m_lastLineLength = 0;  // in characters, with its line feed; lines by width leave it 0
    bool m_lastLineHasFeed = false;
    std::uint64_t m_dataLineCount = 0;
    std::uint64_t m_lastDataLineLength = 0;
    std::uint64_t m_start;
    std::uint64_t m_end;
    std::uint64_t m_width = 0;
    SpillBuffer m_starts;
    std::vector<std::uint64_t> m_newStarts;  // on their way into m_starts
};

}  // namespace qo::util::file::fixedWidth
