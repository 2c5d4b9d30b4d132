#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "util/file/IFileIO.h"

namespace qo::util::file {

// Reads a file by position through a window of its own, so that any number of readers can share the file.
// The window starts small and grows while the reads follow one another. The file must not change meanwhile.
class CachedFileIO {
public:
    static constexpr std::size_t kDefaultWindowSize = 256 * 1024;
    // So many bytes behind the end of a view may be read, though they mean nothing.
    static constexpr std::size_t kPadding = 64;

    explicit CachedFileIO(IFileIO* file, std::size_t windowSize = kDefaultWindowSize);

    // The bytes from `position` to the window's end: at least `minimum`, unless the file ends first. They
    // stay valid until the next call. A read that fails throws.
    std::span<const std::uint8_t> View(std::uint64_t position, std::size_t minimum);

    // Sequential reading. Read throws Exception::EndOfData when the file has too few bytes left.
    void Seek(std::uint64_t position) noexcept { m_position = position; }
    void Read(std::uint64_t count, void* destination);

    // Forgets what the window holds.
    void Reset() noexcept;

private:
    void Refill(std::uint64_t position, std::size_t minimum);

    ComPtr<IFileIO> m_file;
    std::size_t m_windowSize;
    std::vector<std::uint8_t> m_buffer;
    std::uint64_t m_start = 0;  // the window's place in the file
    std::size_t m_filled = 0;
    bool m_reachesEnd = false;
    std::uint64_t m_position = 0;
};

}  // namespace qo::util::file
