#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "util/file/CachedFileIO.h"
#include "util/file/DataTypeCode.h"
#include "util/file/Encoding.h"
#include "util/file/INumericFormat.h"
#include "util/file/ITimeFormat.h"
#include "util/file/csv/ICsvOStream.h"

namespace qo::util::file {

class CellStore;

enum class ValueStatus : std::uint32_t {
    Value = 0,
    EndOfLine = 1,
    NoValue = 0xFFFFFFFF,  // an empty field, the no-value sign or a quote that is never closed
};

// Where a value's text lies in the file, without string signs and trim characters.
struct ValuePlace {
    static constexpr std::uint64_t kNowhere = UINT64_MAX;

    std::uint64_t position = kNowhere;  // in bytes
    std::uint32_t length = 0;           // in characters of the text
    // Not 0 when the quoted text holds this string sign: the file has two of it for each one of the text.
    wchar_t doubledSign = 0;
};

// Splits a text file into lines and values. Settings apply from the next character on.
//
// Bad text and the end of the data are answers, never exceptions. A read that the system fails throws
// Exception, and lack of memory may throw std::bad_alloc; the tokenizer then stands where it stood before.
class ICsvBlock {
public:
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

    virtual void SetDelimiters(std::wstring_view characters) = 0;
    virtual void SetLineFeeds(std::wstring_view characters) = 0;
    virtual void SetTrimCharacters(std::wstring_view characters) = 0;
    virtual std::wstring_view GetTrimCharacters() const = 0;
    // 0 means none.
    virtual void SetStringSign(wchar_t character) = 0;
    virtual void SetCommentSigns(std::wstring_view characters) = 0;
    void SetCommentSign(wchar_t character) { SetCommentSigns({&character, 1}); }
    // One text, which is kept and compared with 'A' to 'Z' as small letters.
    virtual void SetNoValueSigns(std::wstring_view text) = 0;
    virtual std::wstring GetNoValueSigns() const = 0;
    virtual void SetIgnoreEmptyLines(bool ignore) = 0;
    virtual bool GetIgnoreEmptyLines() const = 0;
    virtual void SetCharacterFormat(Encoding encoding) = 0;
    virtual Encoding GetCharacterFormat() const = 0;

    void SetThousandSeparator(wchar_t character) { GetNumericFormat()->SetThousandSeparator(character); }
    void SetExponentSeparator(wchar_t character) { GetNumericFormat()->SetExponentSeparator(character); }
    void SetDecimalPoint(wchar_t character) { GetNumericFormat()->SetDecimalPoint(character); }
    wchar_t GetDecimalPoint() const { return GetNumericFormat()->GetDecimalPoint(); }
    // A time format that exists keeps its identity, so those who share it get the new pattern too.
    virtual void SetTimeFormat(std::wstring_view pattern) = 0;
    virtual void AttachTimeFormat(conv::ITimeFormat* format) = 0;
    // Neither adds a reference. GetTimeFormat throws FormatMissing until a pattern is set.
    virtual conv::INumericFormat* GetNumericFormat() const = 0;
    virtual conv::ITimeFormat* GetTimeFormat() const = 0;

    // A tokenizer of its own on the same file, which goes on splitting as this one does now. The two share
    // the number and the time format.
    virtual ComPtr<ICsvBlock> Clone() const = 0;
    // A writer under these settings, which must have a delimiter and a line feed.
    virtual ComPtr<ICsvOStream> CreateOStream() = 0;

    // The position counts as the start of a line. Any position is accepted; beyond the end there are no data.
    virtual void SetPosition(std::uint64_t position) = 0;
    virtual std::uint64_t GetPosition() const = 0;

    // Moves to the start of the next line that is not passed over; false when there is none.
    virtual bool SkipLine() = 0;
    bool NextLine() { return SkipLine(); }
    // Both answer how many they skipped. Values are skipped within the line only.
    virtual std::uint64_t SkipLines(std::uint64_t count) = 0;
    virtual std::uint64_t SkipValues(std::uint64_t count) = 0;
    bool SkipLinesAll(std::uint64_t count) { return SkipLines(count) == count; }
    bool SkipValuesAll(std::uint64_t count) { return SkipValues(count) == count; }
    bool SkipValue() { return SkipValuesAll(1); }
    // For a text, no value counts as a value.
    virtual ValueStatus SkipValueOfType(DataTypeCode type) = 0;

    // False at the end of the line. A no-value sign lies nowhere, and an empty field has length 0.
    virtual bool NextValuePosition(ValuePlace& place) = 0;
    // Sets `text` for a value only. It stays valid until the next call on the tokenizer.
    virtual ValueStatus GetNextToken(std::wstring_view& text) = 0;
    // The bytes that the place covers under the tokenizer's character format, decoded as `encoding`. The
    // tokenizer does not move. The text stays valid until the next call on it.
    virtual std::wstring_view GetTextAt(ValuePlace place, Encoding encoding) = 0;

    // Replaces `text` by up to `maximum` characters of the line; NoValue at the end of the data.
    virtual ValueStatus GetRestOfLine(StringBase& text, std::uint32_t maximum) = 0;
    // Reads `count` characters and appends those before the first NUL; NoValue when `text` is then empty.
    virtual ValueStatus GetCharacters(StringBase& text, std::uint32_t count) = 0;

    // Adds the lines from `position` on, `maxRows` at most, to an empty store, and stops behind them.
    virtual void ScanCells(std::uint64_t position, std::uint64_t maxRows, CellStore& cells) = 0;

    // T is a number type, StringBase or conv::TimeFields. `value` is set for a value, and for a word for no
    // finite number (conv::TakeNonFiniteWord), which is no value here, as a script that reads value by value
    // receives it; and no value reads as the empty text. An empty text, quoted or not, is no number or time.
    template <class T>
    ValueStatus GetNextValue(T& value) {
        std::wstring_view text;
        ValueStatus status = GetNextToken(text);
        if constexpr (std::is_same_v<T, StringBase>) {
            text = text.substr(0, text.find(L'\0'));
            if (status == ValueStatus::NoValue)
                status = ValueStatus::Value;
        } else if (status == ValueStatus::Value && text.empty()) {
            // Quoted, an empty text is still an empty field.
            status = ValueStatus::NoValue;
        }
        if (status != ValueStatus::Value)
            return status;
        Convert(text, value);
        if constexpr (std::is_arithmetic_v<T>) {
            if (conv::TakeNonFiniteWord(value, text, GetTrimCharacters()))
                return ValueStatus::NoValue;
        }
        return status;
    }

    template <class T>
    void GetValueAt(ValuePlace place, T& value) {
        Convert(GetTextAt(place, GetCharacterFormat()), value);
    }

    // Under the formats as they are now.
    template <class T>
    void Convert(std::wstring_view text, T& value) const {
        if constexpr (std::is_same_v<T, StringBase>)
            value = text;
        else if constexpr (std::is_same_v<T, conv::TimeFields>)
            value = GetTimeFormat()->Parse(text);
        else
            value = GetNumericFormat()->ToNumber<T>(text);
    }

protected:
    ~ICsvBlock() = default;
};

// The general tokenizer: line feeds (LF and CR at first) and comment signs are sets of characters, and empty
// lines are always passed over.
ComPtr<ICsvBlock> CreateCsvBlock(IFileIO* file, Encoding encoding, std::uint64_t position, wchar_t delimiter);

// The tokenizer of data files: the line feed (LF at first) and the comment sign are sequences of characters.
// The plug-in version chooses the time format.
ComPtr<ICsvBlock> CreateCsvBlockLiro(IFileIO* file, Encoding encoding, std::uint64_t position,
                                     wchar_t delimiter, double pluginVersion,
                                     std::size_t windowSize = CachedFileIO::kDefaultWindowSize);

}  // namespace qo::util::file
