#include "util/file/Encoding.h"

#include <algorithm>
#include <vector>

#include "base/WinApi.h"
#include "util/file/Exception.h"

namespace qo::util::file {
namespace {

constexpr std::size_t kByteValues = 256;
constexpr wchar_t kUnmapped = 0x25D8;

// 0 unless the bytes are one character of the ANSI code page.
wchar_t Convert(std::initializer_list<std::size_t> byteValues, DWORD flags) {
    const std::string bytes(byteValues.begin(), byteValues.end());
    wchar_t character = 0;
    return MultiByteToWideChar(CP_ACP, flags, bytes.data(), static_cast<int>(bytes.size()), &character, 1) ==
                   1
               ? character
               : 0;
}

// The characters of the multibyte code page, by their first byte: one, or one for each trail byte.
using MultibyteTable = std::array<std::vector<wchar_t>, kByteValues>;

const MultibyteTable& MultibyteCharacters() {
    static const MultibyteTable characters = [] {
        MultibyteTable table;
        for (std::size_t first = 0; first < kByteValues; ++first) {
            if (!IsDBCSLeadByte(static_cast<BYTE>(first))) {
                table[first] = {Convert({first}, MB_ERR_INVALID_CHARS)};
                continue;
            }
            table[first].resize(kByteValues);
            for (std::size_t trail = 1; trail < kByteValues; ++trail)
                table[first][trail] = Convert({first, trail}, MB_ERR_INVALID_CHARS);
        }
        return table;
    }();
    return characters;
}

}  // namespace

std::uint32_t GetBytesPerCharacter(Encoding encoding) {
    if (encoding == Encoding::Utf16)
        return 2;
    if (encoding == Encoding::Ansi || encoding == Encoding::Multibyte)
        return 1;
    throw Exception(tStatus::InvalidEncoding, L"No valid character encodig given!");
}

const std::array<wchar_t, kByteValues>& AnsiCharacters() {
    static const auto characters = [] {
        std::array<wchar_t, kByteValues> table{};
        for (std::size_t byte = 1; byte < kByteValues; ++byte) {
            const wchar_t character = byte < kAsciiEnd ? static_cast<wchar_t>(byte) : Convert({byte}, 0);
            table[byte] = character ? character : kUnmapped;
        }
        return table;
    }();
    return characters;
}

void DecodeAnsi(std::string_view bytes, std::wstring& text) {
    const auto& characters = AnsiCharacters();
    text.resize(text.size() + bytes.size());
    std::ranges::transform(bytes, text.data() + text.size() - bytes.size(),
                           [&](std::uint8_t byte) { return characters[byte]; });
}

DecodedCharacter DecodeCharacter(Encoding encoding, std::span<const std::uint8_t> bytes) {
    switch (encoding) {
    case Encoding::Utf16:
        return bytes.size() < 2 ? DecodedCharacter{}
                                : DecodedCharacter{static_cast<wchar_t>(bytes[0] | bytes[1] << 8), 2};
    case Encoding::Ansi:
        return bytes.empty() ? DecodedCharacter{} : DecodedCharacter{AnsiCharacters()[bytes[0]], 1};
    case Encoding::Multibyte:
        if (bytes.empty())
            return {};
        const std::vector<wchar_t>& characters = MultibyteCharacters()[bytes[0]];
        if (characters.size() == 1)
            return {characters[0], 1};
        return bytes.size() < 2 ? DecodedCharacter{} : DecodedCharacter{characters[bytes[1]], 2};
    }
    throw Exception(tStatus::InvalidEncoding, L"No valid character encoding given!");
}

std::size_t DecodeCharacters(Encoding encoding, std::span<const std::uint8_t> bytes,
                             std::size_t maxCharacters, std::wstring& text) {
    if (encoding == Encoding::Ansi) {
        const std::size_t count = std::min(bytes.size(), maxCharacters);
        DecodeAnsi({reinterpret_cast<const char*>(bytes.data()), count}, text);
        return count;
    }
    std::size_t used = 0;
    for (; maxCharacters > 0; --maxCharacters) {
        const DecodedCharacter next = DecodeCharacter(encoding, bytes.subspan(used));
        if (next.size == 0)
            break;
        text.push_back(next.character);
        used += next.size;
    }
    return used;
}

}  // namespace qo::util::file
