#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "util/file/Encoding.h"
#include "util/file/Exception.h"
#include "util/file/INumericFormat.h"
#include "util/file/ITimeFormat.h"
#include "util/file/csv/CharacterSet.h"

namespace qo::util::file {

// How a delimited text is written.
struct CsvConfigImp {
    CharacterSet delimiters;
    CharacterSet trimCharacters;
    std::wstring lineFeeds;     // a sorted set or a sequence, as the tokenizer takes them
    std::wstring commentSigns;  // likewise
    wchar_t stringSign = 0;     // 0 for none
    std::wstring noValueSign;   // in small letters; empty for none
    bool ignoreEmptyLines = true;
    Encoding encoding = Encoding::Ansi;  // as it was when the tokenizer was made
    ComPtr<conv::INumericFormat> numericFormat = conv::CreateNumericFormat();
    ComPtr<conv::ITimeFormat> timeFormat;

    static constexpr wchar_t ToSmall(wchar_t character) noexcept {
        return character >= L'A' && character <= L'Z' ? character - L'A' + L'a' : character;
    }

    bool IsStringSign(wchar_t character) const noexcept { return character == stringSign && stringSign != 0; }

    // Whether a field is the no-value sign: its text, from `start` to `end` of `text` (any `wchar_t
    // operator[](std::size_t)`), trimmed at both ends as an unquoted field is, equals the sign with each
    // capital letter taken as its small one. A quoted field is compared so too, without its quotes; its
    // characters may stand as the file holds them, a string sign doubled (`signsDoubled`), and the pair
    // counts as one. Every reader asks this, so that a field is the sign in all of them or in none.
    template <class Text>
    bool IsNoValueSign(const Text& text, std::size_t start, std::size_t end,
                       bool signsDoubled = false) const {
        if (noValueSign.empty())
            return false;
        // A run of doubled signs is trimmed whole or not at all, as the run it stands for.
        while (start < end && trimCharacters.Contains(text[start]))
            ++start;
        while (end > start && trimCharacters.Contains(text[end - 1]))
            --end;
        std::size_t matched = 0;
        for (std::size_t at = start; at < end; ++at, ++matched) {
            const wchar_t character = text[at];
            if (matched == noValueSign.size() || ToSmall(character) != noValueSign[matched])
                return false;
            if (signsDoubled && IsStringSign(character))
                ++at;
        }
        return matched == noValueSign.size();
    }

    bool IsNoValueSign(std::wstring_view text) const { return IsNoValueSign(text, 0, text.size()); }

    conv::ITimeFormat& TimeFormat() const {
        if (!timeFormat)
            throw Exception(tStatus::FormatMissing, L"No time format set!");
        return *timeFormat;
    }
};

}  // namespace qo::util::file
