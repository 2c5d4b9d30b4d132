#pragma once

#include <string>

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

    conv::ITimeFormat& TimeFormat() const {
        if (!timeFormat)
            throw Exception(tStatus::FormatMissing, L"No time format set!");
        return *timeFormat;
    }
};

}  // namespace qo::util::file
