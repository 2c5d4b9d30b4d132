#pragma once

#include <cstdint>
#include <filesystem>

namespace liro::bench {

enum class Layout {
    kDelimited,   // -1234.5678,...
    kUtf16,       // -1234,5678;... in UTF-16 with CR LF
    kMixed,       // as kDelimited, but the first column is a time stamp and the second a quoted text
    kFixedWidth,  // fields of kFieldWidth characters
    kBinary,      // records of floats
    kSparse,      // records of floats that were never written
};

inline constexpr int kFieldWidth = 12;

// A table of made-up numbers. A cell's value depends only on its place counted row by row, so files of
// different shapes hold the same values.
struct DataFile {
    Layout layout;
    std::uint32_t rows;
    std::uint32_t columns;

    // In the current folder.
    std::filesystem::path Path() const;

    // Writes the file unless it is there.
    void Make() const;

    // What a reader must find in a cell; 0 for a time or a text.
    double Number(std::uint32_t row, std::uint32_t column) const;
};

}  // namespace liro::bench
