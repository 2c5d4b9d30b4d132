#include "util/file/CharacterStream.h"

namespace qo::util::file {

CharacterStream::CharacterStream(IFileIO* file, Encoding encoding, std::uint64_t position,
                                 std::size_t windowSize)
    : m_reader(file, windowSize), m_encoding(encoding), m_viewPosition(position) {}

void CharacterStream::SetPosition(std::uint64_t position) noexcept {
    m_failed = false;
    m_mark.reset();
    if (position >= m_viewPosition && position - m_viewPosition <= m_view.size())
        m_offset = position - m_viewPosition;
    else
        DropView(position);
}

void CharacterStream::SetEncoding(Encoding encoding) noexcept {
    m_encoding = encoding;
    // Sends the next character through Decode, which refuses an unknown encoding.
    DropView(GetPosition());
}

std::span<const std::uint8_t> CharacterStream::PeekBytes(std::size_t minimum) {
    DropView(GetPosition());
    m_view = m_reader.View(m_viewPosition, minimum);
    return m_view;
}

bool CharacterStream::SetMark() noexcept {
    if (m_mark)
        return false;
    m_mark = GetPosition();
    return true;
}

bool CharacterStream::ReturnToMark() noexcept {
    if (!m_mark)
        return false;
    if (*m_mark != GetPosition())
        SetPosition(*m_mark);
    return true;
}

DecodedCharacter CharacterStream::Decode() {
    if (m_failed)
        return {};
    const std::span<const std::uint8_t> bytes = PeekBytes(kMaxCharacterBytes);
    // An encoding that is not known throws. The stream has failed then, and without a view Peek comes back
    // here, so that it answers nothing more until it is moved.
    m_failed = true;
    m_view = {};
    const DecodedCharacter next = DecodeCharacter(m_encoding, bytes);
    m_view = bytes;
    m_failed = next.size == 0;
    return next;
}

void CharacterStream::DropView(std::uint64_t position) noexcept {
    m_view = {};
    m_viewPosition = position;
    m_offset = 0;
}

}  // namespace qo::util::file
