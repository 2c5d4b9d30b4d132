#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/file/CachedFileIO.h"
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
// the data behind the last line feed is a line too, even when it is empty.
class CStartLinePositionCache {
public:
    CStartLinePositionCache(IFileIO* file, std::uint64_t fileSize, const LineRules& rules,
                            std::size_t windowSize, std::size_t memoryBudget);

    std::uint64_t LineCount() const { return m_lineCount; }
    // In characters, with its line feeds.
    std::uint64_t LastLineLength() const { return m_lastLineLength; }

    // The byte positions at which the lines from `firstLine` on start. Line LineCount() starts where the
    // block ends.
    void Lookup(std::uint64_t firstLine, std::span<std::uint64_t> starts);

private:
    void Divide(std::uint64_t fileSize, const LineRules& rules);
    void Build(IFileIO* file, const LineRules& rules, std::size_t windowSize);
    void ScanBytes(CachedFileIO& window, const LineRules& rules, std::string_view lineFeeds);
    void ScanCharacters(IFileIO* file, const LineRules& rules, std::size_t windowSize);
    void AddLine(std::uint64_t end, std::uint64_t length);
    void StoreNewStarts();

    std::uint64_t m_lineCount = 0;
    std::uint64_t m_lastLineLength = 0;
    std::uint64_t m_start;
    std::uint64_t m_end;
    std::uint64_t m_width = 0;
    SpillBuffer m_starts;
    std::vector<std::uint64_t> m_newStarts;  // on their way into m_starts
};

}  // namespace qo::util::file::fixedWidth
