#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "util/file/CachedFileIO.h"
#include "util/file/Encoding.h"

namespace qo::util::file {

// Delivers a file's characters as UTF-16 units. The end of the file, an incomplete last character included,
// makes the stream fail until it is moved; a read that the system fails throws.
class CharacterStream {
public:
    CharacterStream(IFileIO* file, Encoding encoding, std::uint64_t position,
                    std::size_t windowSize = CachedFileIO::kDefaultWindowSize);
    CharacterStream(const CharacterStream&) = delete;
    CharacterStream& operator=(const CharacterStream&) = delete;

    // The byte position of the next character. Moving reads nothing, and drops the mark.
    std::uint64_t GetPosition() const noexcept { return m_viewPosition + m_offset; }
    void SetPosition(std::uint64_t position) noexcept;

    Encoding GetEncoding() const noexcept { return m_encoding; }
    void SetEncoding(Encoding encoding) noexcept;
    std::uint32_t GetBytesPerCharacter() const { return file::GetBytesPerCharacter(m_encoding); }

    bool IsGood() const noexcept { return !m_failed; }
    bool HasFailed() const noexcept { return m_failed; }

    bool GetNextCharacter(wchar_t& character) {
        const DecodedCharacter next = Peek();
        Skip(next);
        character = next.character;
        return next.size != 0;
    }

    // The next character, without moving on; its size is 0 at the end of the file.
    DecodedCharacter Peek() {
        if (m_offset + kMaxCharacterBytes <= m_view.size()) {
            const std::uint8_t first = m_view[m_offset];
            if (m_encoding == Encoding::Utf16)
                return {static_cast<wchar_t>(first | m_view[m_offset + 1] << 8), 2};
            if (first < kAsciiEnd)
                return {first, 1};
        }
        return Decode();
    }
    // Moves past what Peek has just answered.
    void Skip(DecodedCharacter peeked) noexcept { m_offset += peeked.size; }

    // The undecoded bytes from the position on, as CachedFileIO::View gives them. The stream does not move.
    std::span<const std::uint8_t> PeekBytes(std::size_t minimum);

    // SetMark answers false when there is a mark already, ReturnToMark when there is none.
    bool SetMark() noexcept;
    void DropMark() noexcept { m_mark.reset(); }
    bool ReturnToMark() noexcept;

private:
    DecodedCharacter Decode();
    void DropView(std::uint64_t position) noexcept;

    CachedFileIO m_reader;
    Encoding m_encoding;
    std::span<const std::uint8_t> m_view;
    std::uint64_t m_viewPosition;
    std::size_t m_offset = 0;
    bool m_failed = false;
    std::optional<std::uint64_t> m_mark;
};

}  // namespace qo::util::file
