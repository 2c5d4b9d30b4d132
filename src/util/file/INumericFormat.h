#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <type_traits>

#include "base/ComPtr.h"

namespace qo::util::conv {

// Converts text to numbers under a file's symbols. No conversion fails or allocates: the leading number of
// the text counts, however long, and a double or a float is the one nearest to it, rounded once; text that is
// no number gives 0, and integers saturate. The words that other writers put for a number that is no finite
// one, "nan", "inf" and "infinity" in any case and behind a sign or none, give a double or a float NaN or
// that infinity, and an integer 0; IsNonFiniteWord tells them.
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

    // Whether the text, read as a number's text is, is one of those words and nothing else but white space.
    virtual bool IsNonFiniteWord(std::wstring_view text) const = 0;
    // The same for a text in Encoding::Ansi.
    virtual bool IsNonFiniteWord(std::string_view text) const = 0;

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

    // Whether a value that ToNumber<T> gave for the text stands for no number of T, since the text is one of
    // the words for no finite number. Only a value that such a word can give is looked at further.
    template <class T, class Text>
    bool SpellsNoNumber(Text text, T value) const {
        if constexpr (std::is_floating_point_v<T>)
            return !std::isfinite(value) && IsNonFiniteWord(text);
        else
            return value == 0 && IsNonFiniteWord(text);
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

}  // namespace qo::util::conv
