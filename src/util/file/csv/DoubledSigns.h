#pragma once

#include <cstddef>
#include <string>

namespace qo::util::file {

// Writers of delimited files double a string sign that a quoted text holds. This gives the text back: it
// takes the file's characters from `next` (a `bool(wchar_t&)`, false when there are none) and hands
// `put` each character of the text, a sign once for two in a row, until `length` are handed over or `next`
// has none left. A lone sign stays as it is; `sign` 0 stands for none, so that every character is handed
// over.
template <class Next, class Put>
void TakeSignsOnce(wchar_t sign, std::size_t length, Next&& next, Put&& put) {
    std::size_t count = 0;
    bool behindSign = false;
    for (wchar_t character = 0; count < length && next(character);) {
        const bool isSign = sign != 0 && character == sign;
        if (isSign && behindSign) {
            behindSign = false;
            continue;
        }
        behindSign = isSign;
        put(character);
        ++count;
    }
}

// The same for a text that is already read, in place: the text only shrinks.
inline void TakeSignsOnce(wchar_t sign, std::wstring& text) {
    std::size_t read = 0;
    std::size_t kept = 0;
    const auto next = [&](wchar_t& character) {
        if (read == text.size())
            return false;
        character = text[read++];
        return true;
    };
    TakeSignsOnce(sign, text.size(), next, [&](wchar_t character) { text[kept++] = character; });
    text.resize(kept);
}

}  // namespace qo::util::file
