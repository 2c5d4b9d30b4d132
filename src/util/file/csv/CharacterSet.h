#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace qo::util::file {

// A set of UTF-16 units that answers for the common ones from a table.
class CharacterSet {
public:
    CharacterSet() = default;
    explicit CharacterSet(std::wstring_view characters) : m_characters(characters) {
        std::ranges::sort(m_characters);
        for (const wchar_t character : characters) {
            if (character < m_table.size())
                m_table[character] = true;
        }
    }

    bool Contains(wchar_t character) const {
        return character < m_table.size() ? m_table[character]
                                          : std::ranges::binary_search(m_characters, character);
    }

    // In ascending order.
    const std::wstring& Characters() const noexcept { return m_characters; }

private:
    std::wstring m_characters;
    std::array<bool, 256> m_table{};
};

}  // namespace qo::util::file
