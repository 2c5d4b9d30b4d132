/*
 * Writes the test tables and computes what a reader must find in them. Number derives a cell from
 * its place by hashing, so expected values need no second copy. Make turns rows into bytes through
 * RowBytes and CellText, which take their numbers from that same function.
 */
#include "bench/DataFile.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>

namespace liro::bench {
namespace {

constexpr int kDecimals = 4;
constexpr std::uint32_t kFirstMixedNumber = 2;

// SplitMix64's finaliser.
std::uint64_t Scatter(std::uint64_t x) {
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EB;
    return x ^ (x >> 31);
}

std::string CellText(const DataFile& file, std::uint32_t row, std::uint32_t column) {
    std::array<char, 64> text;
    if (file.layout == Layout::kMixed && column == 0) {
        // Rows are 10 ms apart: row 12,345 gives second 123 and the time 00:02:03.450.
        const std::uint32_t second = row / 100;
        std::snprintf(text.data(), text.size(), "2024-05-17 %02u:%02u:%02u.%03u", second / 3600 % 24,
                      second / 60 % 60, second % 60, row % 100 * 10);
        return text.data();
    }
    if (file.layout == Layout::kMixed && column == 1)
        return "\"stage " + std::to_string(row % 1000) + ", ok\"";
    return {text.data(), std::to_chars(text.data(), text.data() + text.size(), file.Number(row, column),
                                       std::chars_format::fixed, kDecimals)
                             .ptr};
}

std::string InGermanUtf16(const std::string& line) {
    std::string bytes;
    for (const char c : line) {
        if (c == '\n')
            bytes += {'\r', '\0'};
        // Both replacements happen in one pass, so a new decimal comma does not turn into a
        // semicolon: 1.5,2.5 becomes 1,5;2,5. The zero after each character makes little-endian
        // UTF-16 of ASCII text.
        bytes += {c == ',' ? ';' : c == '.' ? ',' : c, '\0'};
    }
    return bytes;
}

std::string RowBytes(const DataFile& file, std::uint32_t row) {
    std::string bytes;
    for (std::uint32_t column = 0; column < file.columns; ++column) {
        if (file.layout == Layout::kBinary) {
            const auto number = static_cast<float>(file.Number(row, column));
            bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
        } else if (const std::string cell = CellText(file, row, column); file.layout == Layout::kFixedWidth) {
            // The longest number, -1400.0000, has 10 characters; a cell beyond 12 would wrap this
            // unsigned difference.
            bytes.append(kFieldWidth - cell.size(), ' ').append(cell);
        } else {
            bytes.append(column == 0 ? "" : ",").append(cell);
        }
    }
    if (file.layout != Layout::kBinary)
        bytes += '\n';
    return file.layout == Layout::kUtf16 ? InGermanUtf16(bytes) : bytes;
}

}  // namespace

std::filesystem::path DataFile::Path() const {
    constexpr std::array kNames = {"delimited", "utf16", "mixed", "fixed", "binary", "sparse"};
    return std::filesystem::absolute(kNames.at(static_cast<std::size_t>(layout)) +
                                     ('-' + std::to_string(rows)) + 'x' + std::to_string(columns) + ".dat");
}

void DataFile::Make() const {
    // An existing file is kept without a look inside, so a change to the contents needs the old
    // files deleted.
    if (std::filesystem::exists(Path()))
        return;
    // The final name appears after the last byte, so an interrupted run leaves no partial table
    // for Make to accept.
    const std::filesystem::path unfinished = "unfinished.dat";
    std::ofstream out(unfinished, std::ios::binary);
    out.exceptions(std::ios::failbit | std::ios::badbit);
    if (layout == Layout::kUtf16)
        out << "\xFF\xFE";
    if (layout == Layout::kSparse) {
        // Writing just the last byte gives the full length; the bytes before it read as zeros,
        // which is what Number answers.
        out.seekp(static_cast<std::streamoff>(sizeof(float) * rows * columns - 1)).put('\0');
    } else {
        for (std::uint32_t row = 0; row < rows; ++row)
            out << RowBytes(*this, row);
    }
    out.close();
    std::filesystem::rename(unfinished, Path());
}

double DataFile::Number(std::uint32_t row, std::uint32_t column) const {
    if (layout == Layout::kSparse || (layout == Layout::kMixed && column < kFirstMixedNumber))
        return 0;
    const std::uint64_t place = std::uint64_t{row} * columns + column;
    // The remainder runs from 0 to 27,999,999, so numbers run from -1400.0000 to 1399.9999 in
    // steps of 0.0001, which four decimals write in full.
    const double number = (static_cast<double>(Scatter(place + 1) % 28'000'000) - 14'000'000) / 10'000;
    // Rounded as the file stores it, so that a check can compare exactly.
    return layout == Layout::kBinary ? static_cast<float>(number) : number;
}

}  // namespace liro::bench
