#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/file/CachedFileIO.h"
#include "util/file/Encoding.h"

namespace qo::util::file::fixedWidth {

// Some character columns of consecutive lines, as many as fit into one window on the file. Where one byte can
// stand for each character they are narrow texts, in Encoding::Ansi, which convert much faster.
class LineTexts {
public:
    LineTexts(IFileIO* file, Encoding encoding, std::size_t windowSize);

    // Takes at least the first of the lines, which lie between the given byte positions, and answers how
    // many. Of each it takes what the line has of the columns [firstColumn, endColumn).
    std::size_t Load(std::span<const std::uint64_t> starts, std::uint64_t firstColumn,
                     std::uint64_t endColumn);

    // Calls `visit` with the texts of the lines: a span of std::string_view, each with a readable padding as
    // INumericFormat's batches need it, or of std::wstring_view. They are valid until the next Load.
    template <class Visitor>
    void Visit(Visitor&& visit) const {
        if (m_isNarrow)
            visit(std::span(m_narrowLines));
        else
            visit(std::span(m_wideLines));
    }

private:
    bool NarrowUtf16();
    bool NarrowMultibyte(std::uint64_t firstColumn);
    void Decode(std::uint64_t skippedColumns, std::uint64_t endColumn);

    CachedFileIO m_window;
    Encoding m_encoding;
    std::size_t m_windowSize;
    bool m_isNarrow = true;
    // The lines' bytes, until they are narrowed or decoded.
    std::vector<std::string_view> m_narrowLines;
    std::vector<std::wstring_view> m_wideLines;
    std::string m_narrowText;
    std::wstring m_wideText;
};

}  // namespace qo::util::file::fixedWidth
