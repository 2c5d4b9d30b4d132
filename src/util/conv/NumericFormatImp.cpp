#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <optional>
#include <type_traits>

#include "base/RefCounted.h"
#include "util/conv/NumberText.h"
#include "util/file/Bytes16.h"
#include "util/file/Encoding.h"
#include "util/file/INumericFormat.h"

namespace qo::util::conv {
namespace {

using file::Bytes16;

std::wstring_view TakeWord(const wchar_t* text) {
    constexpr std::wstring_view kBlanks = L" \t\n\r";
    std::size_t length = 0;
    while (text[length] && kBlanks.find(text[length]) == kBlanks.npos)
        ++length;
    return {text, length};
}

// Reads the number at the start of the text's first word with `read`, and tells `end` where it ends.
template <class Read>
auto ReadFirstWord(const wchar_t* text, const wchar_t** end, Read read) {
    MeasuredText measured(TakeWord(text));
    const auto value = read(measured);
    if (end)
        *end = text + measured.NumberLength();
    return value;
}

template <class T>
T ReadIntegerWord(const wchar_t* text, const wchar_t** end) {
    return ReadFirstWord(text, end, [](MeasuredText& word) { return ReadInteger(word).To<T>(); });
}

// The symbols in which a file writes its numbers.
struct Symbols {
    static constexpr wchar_t kDropped = 0xFFFF;

    wchar_t decimalPoint = L'.';
    wchar_t thousandSeparator = 0;
    wchar_t capitalExponent = L'E';
    wchar_t smallExponent = L'e';

    // What the character is in the notation of the C language.
    wchar_t Translate(wchar_t character) const {
        if (character == 0)
            return 0;
        if (character == thousandSeparator)
            return kDropped;
        if (character == decimalPoint)
            return L'.';
        if (character == capitalExponent || character == smallExponent)
            return L'e';
        return character == kDropped ? 0 : character;
    }
};

// The characters of a text in the notation of the C language, for readers such as ReadDecimal: the symbols
// translated, thousands separators passed over, up to the first NUL.
template <class Char>
class TranslatedText {
public:
    TranslatedText(std::basic_string_view<Char> text, const Symbols& symbols)
        : m_next(text.begin()), m_end(text.end()), m_symbols(symbols) {
        Settle();
    }

    wchar_t Peek() const { return m_current; }
    void Next() {
        ++m_next;
        Settle();
    }

private:
    void Settle() {
        const auto& ansi = file::AnsiCharacters();
        for (; m_next != m_end; ++m_next) {
            const Char unit = *m_next;
            m_current = m_symbols.Translate(sizeof(Char) == 1 ? ansi[static_cast<std::uint8_t>(unit)]
                                                              : static_cast<wchar_t>(unit));
            if (m_current == 0)
                m_next = m_end;
            if (m_current != Symbols::kDropped)
                return;
        }
        m_current = 0;
    }

    typename std::basic_string_view<Char>::const_iterator m_next, m_end;
    const Symbols& m_symbols;
    wchar_t m_current = 0;
};

// The fast path for the numbers that nearly all files hold: blanks, a sign, at most 15 digits and point
// together, and a short exponent. It has no branch that depends on the digits, and declines any other text.
// An integer is the number cut toward zero, exponent and all.
class ShortNumberParser {
public:
    explicit ShortNumberParser(const Symbols& symbols) : m_point(static_cast<char>(symbols.decimalPoint)) {
        m_usable =
            symbols.decimalPoint < file::kAsciiEnd && symbols.Translate(symbols.decimalPoint) == L'.' &&
            std::ranges::all_of(std::wstring_view(L"0123456789+- "),
                                [&](wchar_t character) { return symbols.Translate(character) == character; });
        std::ranges::transform(file::AnsiCharacters(), m_roles.begin(),
                               [&](wchar_t character) { return RoleOf(symbols.Translate(character)); });
    }

    template <class Real>
    bool TryParse(std::string_view text, Real& value) const {
        return TryRead(text, [&value](bool negative, std::uint64_t significand, std::int32_t exponent) {
            if constexpr (std::is_same_v<Real, float>)
                value = WithSign(ScaleDecimalToFloat(significand, exponent), negative);
            else
                value = WithSign(ScaleDecimal(significand, exponent), negative);
        });
    }

    // The number cut toward zero, exactly, as ReadInteger reads it.
    bool TryParseInteger(std::string_view text, Integer& value) const {
        return TryRead(text, [&value](bool negative, std::uint64_t significand, std::int32_t exponent) {
            value = {.negative = negative, .magnitude = IntegerPart(significand, exponent)};
        });
    }

private:
    static constexpr std::size_t kMaxDigits = Bytes16::kSize - 1;
    static constexpr std::size_t kMaxExponentDigits = 2;

    // Gives the number to `take` as a sign, a significand and a power of ten: once for each kind of value, so
    // that it is made inside the loop over values.
    template <class Take>
    bool TryRead(std::string_view text, Take take) const {
        if (!m_usable || text.empty())
            return false;
        if (text.front() == ' ') {
            const std::size_t blanks = CountLeading(Bytes16::Load(text.data()).Equal(Bytes16(' ')).TopBits());
            if (blanks >= text.size())
                return false;
            text.remove_prefix(blanks);
        }
        const bool negative = text.front() == '-';
        text.remove_prefix(negative | (text.front() == '+'));

        const Bytes16 bytes = Bytes16::Load(text.data());
        const std::uint32_t within = (1u << std::min(text.size(), Bytes16::kSize)) - 1;
        const std::uint32_t digits = bytes.DigitMask() & within;
        const std::uint32_t point = bytes.Equal(m_point).TopBits() & within & ~digits & (digits + 1);
        const std::size_t wholeDigits = CountLeading(digits);
        const std::size_t length = CountLeading(digits | point);
        const std::size_t allDigits = length - (point != 0);
        if (allDigits == 0 || length > kMaxDigits)
            return false;

        std::int32_t exponent = 0;
        if (length < text.size() && !TryParseTail(text.substr(length), exponent))
            return false;

        // Without the point and filled up with zeros, of which the last is always one too many.
        const Bytes16 joined =
            bytes.Splice(wholeDigits, Bytes16::Load(text.data() + 1)).Splice(allDigits, Bytes16('0'));
        const auto significand = static_cast<std::uint64_t>(joined.DecimalValue()) / 10;
        take(negative, significand, exponent + static_cast<std::int32_t>(wholeDigits - kMaxDigits));
        return true;
    }

    // significand × 10^exponent cut toward zero, saturated as Integer's magnitude is. A significand has at
    // most kMaxDigits digits.
    static std::uint64_t IntegerPart(std::uint64_t significand, std::int32_t exponent) {
        if (exponent <= -static_cast<std::int32_t>(kMaxDigits))
            return 0;
        // The quotient lies further below the next integer than half a unit of its last place, since the
        // significand and the power of ten together stay below 2^53, so the nearest double, cut, is the
        // quotient cut: as quick as a float, with no division of integers.
        if (exponent < 0)
            return static_cast<std::uint64_t>(static_cast<std::int64_t>(ScaleDecimal(significand, exponent)));
        constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
        if (significand == 0)
            return 0;
        if (static_cast<std::size_t>(exponent) >= kWholePowersOfTen.size() ||
            significand > kLargest / kWholePowersOfTen[exponent])
            return kLargest;
        return significand * kWholePowersOfTen[exponent];
    }

    // What a character does behind the digits of a number.
    enum class Role : std::uint8_t { Ends, StartsExponent, MayContinue };

    static Role RoleOf(wchar_t translated) {
        if (translated == L'e' || translated == L'E' || translated == L'd' || translated == L'D')
            return Role::StartsExponent;
        return IsDigit(translated) || translated == L'.' || translated == Symbols::kDropped
                   ? Role::MayContinue
                   : Role::Ends;
    }

    template <class Real>
    static Real WithSign(Real magnitude, bool negative) {
        using Bits = std::conditional_t<sizeof(Real) == sizeof(std::uint64_t), std::uint64_t, std::uint32_t>;
        constexpr int kSignBit = std::numeric_limits<Bits>::digits - 1;
        return std::bit_cast<Real>(std::bit_cast<Bits>(magnitude) | Bits{negative} << kSignBit);
    }

    // The set bits at the start of a mask.
    static std::size_t CountLeading(std::uint32_t mask) {
        return std::countr_zero(~mask | 1u << Bytes16::kSize);
    }

    Role RoleOfFirst(std::string_view text) const { return m_roles[static_cast<std::uint8_t>(text.front())]; }

    bool TryParseTail(std::string_view tail, std::int32_t& exponent) const {
        const Role role = RoleOfFirst(tail);
        if (role != Role::StartsExponent)
            return role != Role::MayContinue;
        tail.remove_prefix(1);
        const bool negative = tail.starts_with('-');
        tail.remove_prefix(negative | tail.starts_with('+'));
        std::size_t count = 0;
        for (; count < std::min(tail.size(), kMaxExponentDigits) && IsDigit(tail[count]); ++count)
            exponent = exponent * 10 + (tail[count] - '0');
        exponent = negative ? -exponent : exponent;
        return count > 0 && (count == tail.size() || RoleOfFirst(tail.substr(count)) != Role::MayContinue);
    }

    Bytes16 m_point;
    bool m_usable;
    std::array<Role, 256> m_roles;
};

// INumericFormat: translates a text's symbols, then parses it in the notation of the C language.
class NumericFormatImp final : public RefCounted<INumericFormat> {
public:
    void SetDecimalPoint(wchar_t character) override { Change().decimalPoint = character; }
    wchar_t GetDecimalPoint() const override { return m_symbols.decimalPoint; }
    void SetThousandSeparator(wchar_t character) override { Change().thousandSeparator = character; }

    void SetExponentSeparator(wchar_t character) override {
        Symbols& symbols = Change();
        symbols.capitalExponent = symbols.smallExponent = character;
        CharUpperBuffW(&symbols.capitalExponent, 1);
        CharLowerBuffW(&symbols.smallExponent, 1);
    }

    std::uint64_t GetRevision() const override { return m_revision; }

    double ToDouble(std::wstring_view text) const override { return AsReal<double>(text); }
    float ToFloat(std::wstring_view text) const override { return AsReal<float>(text); }
    std::int32_t ToInt32(std::wstring_view text) const override { return AsInteger<std::int32_t>(text); }
    std::int64_t ToInt64(std::wstring_view text) const override { return AsInteger<std::int64_t>(text); }

    void ToDoubles(std::span<const std::string_view> texts, double* values) const override {
        ToReals(texts, values);
    }
    void ToFloats(std::span<const std::string_view> texts, float* values) const override {
        ToReals(texts, values);
    }

    void ToInt64s(std::span<const std::string_view> texts, std::int64_t* values) const override {
        const ShortNumberParser& parser = ShortNumbers();
        for (const std::string_view text : texts) {
            Integer value;
            *values++ = parser.TryParseInteger(text, value) ? value.To<std::int64_t>()
                                                            : AsInteger<std::int64_t>(text);
        }
    }

    double ToDouble(const wchar_t* text, const wchar_t** end) const override {
        const std::wstring_view word = TakeWord(text);
        if (const std::optional<double> value = ReadNonFiniteWord<double>(word, {})) {
            if (end)
                *end = text + word.size();
            return *value;
        }
        return ReadFirstWord(text, end, [](MeasuredText& number) { return ReadDecimal(number); });
    }
    std::int32_t ToInt32(const wchar_t* text, const wchar_t** end) const override {
        return ReadIntegerWord<std::int32_t>(text, end);
    }
    std::int64_t ToInt64(const wchar_t* text, const wchar_t** end) const override {
        return ReadIntegerWord<std::int64_t>(text, end);
    }
    std::uint32_t ToUInt32(const wchar_t* text, const wchar_t** end) const override {
        return static_cast<std::uint32_t>(ToInt64(text, end));
    }
    std::uint64_t ToUInt64(const wchar_t* text, const wchar_t** end) const override {
        return ReadIntegerWord<std::uint64_t>(text, end);
    }

private:
    Symbols& Change() {
        ++m_revision;
        m_shortNumbers.reset();
        return m_symbols;
    }

    const ShortNumberParser& ShortNumbers() const {
        return m_shortNumbers ? *m_shortNumbers : m_shortNumbers.emplace(m_symbols);
    }

    template <class Real>
    void ToReals(std::span<const std::string_view> texts, Real* values) const {
        const ShortNumberParser& parser = ShortNumbers();
        for (const std::string_view text : texts) {
            Real value = 0;
            *values++ = parser.TryParse(text, value) ? value : AsReal<Real>(text);
        }
    }

    template <class Real, class Char>
    Real AsReal(std::basic_string_view<Char> text) const {
        TranslatedText<Char> translated(text, m_symbols);
        const Real value = ReadDecimal<Real>(translated);
        // Only a text that gives no number may spell none.
        return value != 0 ? value : ReadNonFiniteWord<Real>(text, {}).value_or(value);
    }

    template <class T, class Char>
    T AsInteger(std::basic_string_view<Char> text) const {
        TranslatedText<Char> translated(text, m_symbols);
        return ReadInteger(translated).template To<T>();
    }

    Symbols m_symbols;
    std::uint64_t m_revision = 0;
    mutable std::optional<ShortNumberParser> m_shortNumbers;  // made for the first batch
};

}  // namespace

ComPtr<INumericFormat> CreateNumericFormat() {
    return MakeCom<NumericFormatImp>();
}

}  // namespace qo::util::conv
