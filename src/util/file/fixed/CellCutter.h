#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "util/file/Encoding.h"

namespace qo::util::file::fixedWidth {

// Cuts the text of a value out of its line, and trims it.
class CellCutter {
public:
    // Without `clips`, a value that runs past the end of its line is empty.
    explicit CellCutter(bool clips) : m_clips(clips) {}

    const std::wstring& TrimCharacters() const { return m_trimCharacters; }

    void SetTrimCharacters(std::wstring_view characters) {
        m_trimCharacters = characters;
        std::ranges::transform(AnsiCharacters(), m_trimsByte.begin(),
                               [this](wchar_t character) { return Trims(character); });
    }

    template <class Char>
    std::basic_string_view<Char> Cut(std::basic_string_view<Char> line, std::uint64_t column,
                                     std::uint32_t length) const {
        const Char* first = line.data() + std::min(column, line.size());
        const Char* last = line.data() + std::min(column + length, line.size());
        if (last - first < length && !m_clips)
            last = first;
        if (!m_trimCharacters.empty()) {
            while (first != last && Trims(*first))
                ++first;
            while (first != last && Trims(last[-1]))
                --last;
        }
        return {first, last};
    }

private:
    bool Trims(char byte) const { return m_trimsByte[static_cast<std::uint8_t>(byte)]; }
    bool Trims(wchar_t character) const { return std::ranges::count(m_trimCharacters, character) != 0; }

    bool m_clips;
    std::wstring m_trimCharacters;
    std::array<bool, 256> m_trimsByte = {};
};

}  // namespace qo::util::file::fixedWidth
