#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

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

    // The line feeds that end the lines, if they do. No value holds them, so the texts of the lines must show
    // as many characters beyond the last column of the values as the sequence has, where the line has them.
    const std::wstring& LineFeeds() const { return m_lineFeeds; }
    void SetLineFeeds(std::wstring_view lineFeeds) { m_lineFeeds = lineFeeds; }

    template <class Char>
    std::basic_string_view<Char> Cut(std::basic_string_view<Char> line, std::uint64_t column,
                                     std::uint32_t length) const {
        const Char* first = line.data() + std::min(column, line.size());
        const Char* last = line.data() + std::min(column + length, line.size());
        // Where values are not clipped, the line feed counts as part of the line for whether one fits.
        if (last - first < length && !m_clips)
            last = first;
        last = std::min(last, line.data() + LengthBeforeLineFeed(line));
        first = std::min(first, last);
        if (!m_trimCharacters.empty()) {
            while (first != last && Trims(*first))
                ++first;
            while (first != last && Trims(last[-1]))
                --last;
        }
        return {first, last};
    }

    // Whether a text holds more than blanks, trim characters, CR and LF: what the end of a line may leave of
    // a value that the line reaches only in part.
    template <class Char>
    bool HoldsData(std::basic_string_view<Char> text) const {
        return std::ranges::any_of(text, [this](Char character) {
            return character != ' ' && character != '\r' && character != '\n' && !Trims(character);
        });
    }

private:
    // The sequence stands in a line only at its end, so a text that ends with it has reached the end. A text
    // shorter than the sequence has reached it too, since it shows as many characters beyond the values.
    template <class Char>
    std::size_t LengthBeforeLineFeed(std::basic_string_view<Char> line) const {
        const auto widen = [](Char character) -> wchar_t {
            if constexpr (std::is_same_v<Char, char>)
                return AnsiCharacters()[static_cast<std::uint8_t>(character)];
            else
                return character;
        };
        const std::size_t before = line.size() - std::min(line.size(), m_lineFeeds.size());
        const std::wstring_view feedsShown =
            std::wstring_view(m_lineFeeds).substr(m_lineFeeds.size() - (line.size() - before));
        return std::ranges::equal(line.substr(before), feedsShown, {}, widen) ? before : line.size();
    }

    bool Trims(char byte) const { return m_trimsByte[static_cast<std::uint8_t>(byte)]; }
    bool Trims(wchar_t character) const { return std::ranges::count(m_trimCharacters, character) != 0; }

    bool m_clips;
    std::wstring m_lineFeeds;
    std::wstring m_trimCharacters;
    std::array<bool, 256> m_trimsByte = {};
};

}  // namespace qo::util::file::fixedWidth
