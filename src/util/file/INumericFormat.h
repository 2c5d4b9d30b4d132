#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "base/ComPtr.h"
#include "base/DecimalText.h"
#include "util/file/Encoding.h"

namespace qo::util::conv {

// Converts text to numbers under a file's symbols. No conversion fails or allocates: the leading number of
// the text counts, however long, and a double or a float is the one nearest to it, rounded once; text that is
// no number gives 0, and integers saturate. The words that other writers put for a number that is no finite
// one give a double or a float NaN or that infinity, and an integer 0, as ReadNonFiniteWord reads them with
// no trim characters; a reader tells them by TakeNonFiniteWord.
class INumericFormat {
public:
    // So many bytes must be readable behind each text of a batch. A view of CachedFileIO has them.
    static constexpr std::size_t kBatchPadding = 32;

    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

    virtual void SetDecimalPoint(wchar_t character) = 0;
    virtual wchar_t GetDecimalPoint() const = 0;
    virtual void SetThousandSeparator(wchar_t character) = 0;
    // Takes both the capital and the small form of the character.
    virtual void SetExponentSeparator(wchar_t character) = 0;
    // Changes whenever a symbol is set, so that a cache can tell that its numbers are stale.
    virtual std::uint64_t GetRevision() const = 0;

    // The counted forms, which follow the symbols. An integer is the leading number cut toward zero, exponent
    // and all: "1.2e+03" is 1200.
    virtual double ToDouble(std::wstring_view text) const = 0;
    virtual float ToFloat(std::wstring_view text) const = 0;
    virtual std::int32_t ToInt32(std::wstring_view text) const = 0;
    virtual std::int64_t ToInt64(std::wstring_view text) const = 0;

    // The counted forms for a batch of texts in Encoding::Ansi, at a fraction of the cost for each.
    virtual void ToDoubles(std::span<const std::string_view> texts, double* values) const = 0;
    virtual void ToFloats(std::span<const std::string_view> texts, float* values) const = 0;
    virtual void ToInt64s(std::span<const std::string_view> texts, std::int64_t* values) const = 0;

    // The delimited forms, which ignore the symbols and read the number at the start of the text's first
    // word, up to a blank, tab, line end or NUL. `end`, unless null, is told where the number ends: behind
    // its last digit (or the point behind it), at `text` when the word starts with none; for an integer,
    // behind the digits before the point, unless an exponent follows. A word for no finite number is a double
    // here too, and `end` is behind it.
    virtual double ToDouble(const wchar_t* text, const wchar_t** end) const = 0;
    virtual std::int32_t ToInt32(const wchar_t* text, const wchar_t** end) const = 0;
    virtual std::int64_t ToInt64(const wchar_t* text, const wchar_t** end) const = 0;
    virtual std::uint32_t ToUInt32(const wchar_t* text, const wchar_t** end) const = 0;
    virtual std::uint64_t ToUInt64(const wchar_t* text, const wchar_t** end) const = 0;

    // A text as the readers of data files convert it to an element type.
    template <class T>
    T ToNumber(std::wstring_view text) const {
        if constexpr (std::is_same_v<T, float>)
            return ToFloat(text);
        else if constexpr (std::is_same_v<T, double>)
            return ToDouble(text);
        else
            return Narrow<T>(ToInt64(text));
    }

    // ToNumber for a batch.
    template <class T>
    void ToNumbers(std::span<const std::string_view> texts, T* values) const {
        if constexpr (std::is_same_v<T, double>) {
            ToDoubles(texts, values);
        } else if constexpr (std::is_same_v<T, float>) {
            ToFloats(texts, values);
        } else {
            std::array<std::int64_t, 256> wide;
            while (!texts.empty()) {
                const auto batch = texts.first(std::min(texts.size(), wide.size()));
                ToInt64s(batch, wide.data());
                for (std::size_t i = 0; i < batch.size(); ++i)
                    *values++ = Narrow<T>(wide[i]);
                texts = texts.subspan(batch.size());
            }
        }
    }

protected:
    ~INumericFormat() = default;

    // Scripts rely on a small type keeping the low bits of the 32-bit value: 70000 as 16 bits is 4464.
    template <class T, class Wide>
    static T Narrow(Wide value) noexcept {
        if constexpr (std::is_integral_v<T> && std::numeric_limits<T>::digits < 32)
            return static_cast<T>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
        else
            return static_cast<T>(value);
    }
};

// The decimal point is '.', the exponent separator 'E', and there is no thousands separator.
ComPtr<INumericFormat> CreateNumericFormat();

// The words that other writers put for a number that is no finite one, and the one rule by which every
// reader of data files takes them: "nan", "inf" and "infinity" in any case, behind a sign or none, as they
// are written, with nothing around them but white space (blank, tab, LF, VT, FF and CR) and the reader's
// trim characters, in any mix. The file's symbols play no part: a thousands separator inside a word, or
// beside it, makes no word, and leaves a text that is no number. A sign stays with a NaN too, as it does in
// the binary value that a writer printed as "-nan". Gives the value that the word stands for. The text ends
// at its first NUL, as a number's does; a narrow one is in Encoding::Ansi.
template <class Real, class Char>
std::optional<Real> ReadNonFiniteWord(std::basic_string_view<Char> text, std::wstring_view trimCharacters) {
    using Limits = std::numeric_limits<Real>;
    text = text.substr(0, text.find(Char{0}));
    const auto at = [&text](std::size_t i) -> wchar_t {
        if constexpr (sizeof(Char) == 1)
            return file::AnsiCharacters()[static_cast<std::uint8_t>(text[i])];
        else
            return text[i];
    };
    const auto pads = [&](wchar_t character) {
        return IsWhiteSpace(character) || trimCharacters.find(character) != trimCharacters.npos;
    };
    std::size_t first = 0, end = text.size();
    while (first < end && pads(at(first)))
        ++first;
    while (end > first && pads(at(end - 1)))
        --end;
    const bool negative = first < end && at(first) == L'-';
    first += first < end && (negative || at(first) == L'+');
    // True when the letters from `first` on are those of `word`, in either case, and no more.
    const auto spells = [&](std::wstring_view word) {
        constexpr wchar_t kSmall = 0x20;
        if (end - first != word.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if ((at(first + i) | kSmall) != word[i])
                return false;
        }
        return true;
    };
    std::optional<Real> magnitude;
    if (spells(L"nan"))
        magnitude = Limits::quiet_NaN();
    else if (spells(L"inf") || spells(L"infinity"))
        magnitude = Limits::infinity();
    return negative && magnitude ? -*magnitude : magnitude;
}

// What a reader of data files makes of a number's text for which ToNumber<T> gave `value`: true when the
// text is a word for no finite number, and a float or a double then takes the NaN or infinity that the word
// stands for, while an integer stays 0. Only a value that such a word may give is looked at further: 0, or
// a float that is no finite number; so a file of numbers pays next to nothing for the words.
template <class T, class Char>
bool TakeNonFiniteWord(T& value, std::basic_string_view<Char> text, std::wstring_view trimCharacters) {
    if constexpr (std::is_floating_point_v<T>) {
        if (value != 0 && std::isfinite(value))
            return false;
        const std::optional<T> word = ReadNonFiniteWord<T>(text, trimCharacters);
        value = word.value_or(value);
        return word.has_value();
    } else {
        return value == 0 && ReadNonFiniteWord<double>(text, trimCharacters).has_value();
    }
}

}  // namespace qo::util::conv
