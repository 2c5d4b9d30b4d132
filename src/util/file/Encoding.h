#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qo::util::file {

enum class Encoding : std::uint32_t {
    Utf16 = 1,      // little endian; a surrogate pair is two characters
    Ansi = 2,       // the process's ANSI code page, one byte to a character
    Multibyte = 3,  // the same code page, with its two-byte characters
};

// A byte below this is the character of that number under both code-page encodings.
inline constexpr wchar_t kAsciiEnd = 0x80;

// The most bytes that a character takes in any encoding.
inline constexpr std::size_t kMaxCharacterBytes = 2;

// The fewest bytes that a character takes. Throws InvalidEncoding, as DecodeCharacters does.
std::uint32_t GetBytesPerCharacter(Encoding encoding);

// What each byte stands for under Encoding::Ansi; U+25D8 where the code page has nothing.
const std::array<wchar_t, 256>& AnsiCharacters();

// Appends the characters of a text in Encoding::Ansi.
void DecodeAnsi(std::string_view bytes, std::wstring& text);

inline std::span<const std::uint8_t> AsBytes(std::string_view text) noexcept {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Appends up to `maxCharacters` to `text` and answers the bytes that they took. A last character that is
// incomplete is left. Multibyte characters that the code page rejects become U+0000.
std::size_t DecodeCharacters(Encoding encoding, std::span<const std::uint8_t> bytes,
                             std::size_t maxCharacters, std::wstring& text);

// A character and the bytes that it took; 0 bytes when there were too few for one.
struct DecodedCharacter {
    wchar_t character = 0;
    std::uint32_t size = 0;
};

DecodedCharacter DecodeCharacter(Encoding encoding, std::span<const std::uint8_t> bytes);

}  // namespace qo::util::file
