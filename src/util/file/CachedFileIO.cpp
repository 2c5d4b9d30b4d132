#include "util/file/CachedFileIO.h"

#include <algorithm>
#include <new>

#include "util/file/Exception.h"

namespace qo::util::file {
namespace {

// Enough for a header line, and cheap when the next read is somewhere else.
constexpr std::size_t kFirstReadSize = 4096;
constexpr std::size_t kGrowth = 4;

}  // namespace

CachedFileIO::CachedFileIO(IFileIO* file, std::size_t windowSize) : m_file(file), m_windowSize(windowSize) {
    if (!file)
        throw Exception(tStatus::FileOperationFailed, L"No file interface given!");
}

std::span<const std::uint8_t> CachedFileIO::View(std::uint64_t position, std::size_t minimum) {
    const bool held =
        position >= m_start &&
        (m_reachesEnd || (position - m_start <= m_filled && m_filled - (position - m_start) >= minimum));
    if (!held)
        Refill(position, minimum);
    return std::span(m_buffer).first(m_filled).subspan(std::min(position - m_start, m_filled));
}

void CachedFileIO::Read(std::uint64_t count, void* destination) {
    for (auto* next = static_cast<std::uint8_t*>(destination); count > 0;) {
        const auto bytes = View(m_position, 1);
        if (bytes.empty())
            throw Exception::EndOfData();
        const std::size_t size = std::min(count, bytes.size());
        next = std::copy_n(bytes.data(), size, next);
        m_position += size;
        count -= size;
    }
}

void CachedFileIO::Reset() noexcept {
    m_filled = 0;
    m_reachesEnd = false;
}

void CachedFileIO::Refill(std::uint64_t position, std::size_t minimum) {
    const bool follows = position >= m_start && position - m_start <= m_filled + kFirstReadSize;
    const std::size_t ahead = std::max(follows ? m_filled * kGrowth : 0, kFirstReadSize);
    const std::size_t size = std::max(minimum, std::min(ahead, m_windowSize));
    Reset();
    try {
        m_buffer.resize(std::max(m_buffer.size(), size + kPadding));
    } catch (const std::bad_alloc&) {
        throw Exception(tStatus::OutOfMemory, L"Unable to allocate enough memory!");
    }
    m_start = position;
    m_filled = m_file->ReadSomeAt(position, size, m_buffer.data());
    m_reachesEnd = m_filled < size;
}

}  // namespace qo::util::file
