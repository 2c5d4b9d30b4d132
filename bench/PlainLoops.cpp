/*
 * Reads a generated file with a minimal parser, as a yardstick for the plug-in. TimePlainLoop
 * picks a taker for the layout, and Time hands it to ReadInPieces, which calls it once for each
 * piece. A taker consumes whole rows and leaves the tail, so a row that crosses the end of a piece
 * is parsed once and in full.
 */
#include "bench/PlainLoops.h"

#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "base/UniqueHandle.h"
#include "bench/Stopwatch.h"

namespace liro::bench {
namespace {

// A row must fit in one piece, because a taker that finds no complete row uses nothing and the
// buffer does not grow.
constexpr std::size_t kPiece = 1 << 20;

template <class T>
using Columns = std::vector<std::vector<T>>;

// `take` answers how many of the bytes it used; the rest begin the next piece.
template <class Take>
void ReadInPieces(const DataFile& file, Take take) {
    const qo::FileHandle handle(qo::NullIfInvalid(
        CreateFileW(file.Path().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)));
    std::vector<char> buffer(kPiece);
    std::size_t left = 0;
    DWORD read = 0;
    // Ends at a failed read or at the end of the file, where zero bytes arrive. If the file could
    // not be opened, nothing is read and the check in Time throws.
    while (ReadFile(handle.get(), buffer.data() + left, static_cast<DWORD>(kPiece - left), &read, nullptr) &&
           read) {
        const std::size_t used = take(std::string_view(buffer.data(), left + read));
        left = left + read - used;
        std::memmove(buffer.data(), buffer.data() + used, left);
    }
}

std::size_t TakeDelimited(std::string_view bytes, Columns<double>& columns) {
    // Without a line break rfind gives npos, and adding 1 wraps it to 0: nothing is used.
    const std::size_t used = bytes.rfind('\n') + 1;
    for (const char *next = bytes.data(), *end = next + used; next < end;) {
        for (auto& column : columns) {
            double number = 0;
            // The + 1 steps over a comma or a line break alike, so the end of a row needs no test.
            next = std::from_chars(next, end, number).ptr + 1;
            column.push_back(number);
        }
    }
    return used;
}

std::size_t TakeFixedWidth(std::string_view bytes, Columns<double>& columns) {
    const std::size_t used = bytes.rfind('\n') + 1;
    // The ++next steps over the line break, as the fields themselves have no separators.
    for (const char *next = bytes.data(), *end = next + used; next < end; ++next) {
        for (auto& column : columns) {
            const char* first = next;
            next += kFieldWidth;
            // from_chars does not skip blanks itself.
            while (*first == ' ')
                ++first;
            double number = 0;
            std::from_chars(first, next, number);
            column.push_back(number);
        }
    }
    return used;
}

std::size_t TakeRecords(std::string_view bytes, Columns<float>& columns) {
    // Rounds down to whole records: with 1,000 columns, 1,048,576 bytes hold 262 records of 4,000
    // bytes and leave 576.
    const std::size_t used = bytes.size() - bytes.size() % (columns.size() * sizeof(float));
    for (const char *next = bytes.data(), *end = next + used; next < end;) {
        for (auto& column : columns) {
            float number;
            std::memcpy(&number, next, sizeof number);
            next += sizeof number;
            column.push_back(number);
        }
    }
    return used;
}

template <class T>
double Time(const DataFile& file, std::size_t (*take)(std::string_view, Columns<T>&)) {
    const Stopwatch stopwatch;
    Columns<T> columns(file.columns);
    for (auto& column : columns)
        column.reserve(file.rows);
    ReadInPieces(file, [&](std::string_view bytes) { return take(bytes, columns); });
    // Taken before the check, whose cost must not count.
    const double seconds = stopwatch.Seconds();

    for (std::uint32_t column = 0; column < file.columns; ++column) {
        for (std::uint32_t row = 0; row < file.rows; ++row) {
            if (columns[column].at(row) != file.Number(row, column))
                throw std::runtime_error("the plain loop read a wrong value");
        }
    }
    return seconds;
}

}  // namespace

double TimePlainLoop(const DataFile& file) {
    // Records give floats and text gives doubles, so the takers differ in type and cannot share
    // one conditional expression.
    if (file.layout == Layout::kBinary)
        return Time(file, TakeRecords);
    return Time(file, file.layout == Layout::kFixedWidth ? TakeFixedWidth : TakeDelimited);
}

}  // namespace liro::bench
