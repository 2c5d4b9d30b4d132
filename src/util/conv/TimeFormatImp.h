#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/RefCounted.h"
#include "util/file/ITimeFormat.h"

namespace qo::util::conv {

struct FieldRule;

// What of a pattern the check of a text's numbers needs.
struct PatternShape {
    std::size_t fields = 0;  // numbers and the marker
    bool twelveHours = false;
    // A text that leaves out the fraction at the end gives a span's first number as though it gave every
    // field.
    bool fractionMayLack = false;
};

// ITimeFormat. The pattern is cut into tokens, each a run of one character, and the tokens into fields with
// the literal that follows each. A text is read field by field from the left; see Parse.
class TimeFormatImp : public RefCounted<ITimeFormat> {
public:
    TimeFormatImp() = default;

    void SetPattern(std::wstring_view pattern) override;
    void SetPatternWithLetters(std::wstring_view pattern, std::wstring_view letters) override;
    std::uint32_t PatternCount() const override { return m_patternCount; }
    // A text reads when it follows the pattern, but for these freedoms: blanks before and behind it; the
    // pattern's literals before its first field and behind its last, each of their characters there or not; a
    // run of blanks and tabs where the pattern has blanks between two fields; blanks in place of a number's
    // leading zeros, but for a fraction's; numbers of fewer digits than their token's letters, or of more up
    // to the field's own (four for a year, two for the others; any for a fraction and for the first number of
    // a span that gives every field), but where a number touches another: there it has as many characters as
    // its token has letters, a blank at the start or behind a blank of the pattern is no zero of it, and one
    // cut short by the end of the text is left out; fields left out at the end, each with the literal before
    // it, and then the literal behind the last field there or not; so too those before the am/pm marker,
    // which may also lack the literal before it; the marker in either case, as "a", "am" or "a.m."; and any
    // of
    // '.', '/' and '-' where the pattern has one of them between two fields.
    // The numbers lie in the calendar, so that a number that took another's digits gives no time. In a text
    // that gives a year or a month, the month lies in 1 to 12, the day in 1 to 31 (a day beyond its month
    // carries), the hour in 0 to 23 or is 24:00:00 for the next midnight, minute and second in 0 to 59. A
    // text without year and month is a span: its day may be 0, and where it gives every field of the pattern
    // its first number may be as large as 32,767, which a time keeps. With the marker the hour lies in 0
    // to 12. Any other text gives no time. A fraction is taken to the nanosecond, and one that rounds up adds
    // a second. A pattern without fields, the empty one too, reads no text as a time.
    TimeFields Parse(std::wstring_view text) override;
    TimeFields Parse(std::string_view text) override;
    StringBase Format(const TimeFields& time) const override;

    // The parse that serves every pattern and text. Parse gives the same, on a quicker path where it can.
    TimeFields ParseGenerally(std::wstring_view text) const;

protected:
    explicit TimeFormatImp(bool isOld) : m_isOld(isOld) {}

private:
    struct Token {
        std::wstring text;
        wchar_t field;  // its letter, with 'p' for both am/pm letters; 0 for a literal
    };

    // A field of the pattern and the literal behind it, up to the next field; behind the last, the pattern's
    // trailing literal.
    struct Item {
        const FieldRule* rule;
        std::size_t width;  // of the token
        // A number that touches another number has as many characters as its token has letters.
        bool fixedWidth;
        std::wstring literal;
    };

    void MakeItems();
    bool IsQuick() const;
    bool FractionMayLack() const;
    template <class Char>
    bool ParseQuickly(std::basic_string_view<Char> text, TimeFields& time) const;
    bool TakeLiteral(std::size_t& item, std::wstring_view& text) const;
    bool JumpToMarker(std::size_t& item, std::wstring_view& text) const;
    static bool IsMarker(const Item& item);
    std::string FormatField(const TimeFields& time, const Token& token) const;

    bool m_isOld = false;
    std::uint32_t m_patternCount = 0;
    std::vector<Token> m_tokens;
    bool m_twelveHours = false;
    std::wstring m_leadingLiteral;
    std::vector<Item> m_items;
    PatternShape m_shape;
    // The pattern is fields with one ASCII character between each two, and reads texts of just that shape
    // without looking further.
    bool m_quick = false;

    // Kept from one parse to the next for its capacity.
    std::wstring m_widened;
};

namespace compatibility {

// Has no am/pm fields and no two-digit years, and sets an hour where the newer format adds to it.
class TimeFormatImp_1_3 final : public TimeFormatImp {
public:
    TimeFormatImp_1_3() : TimeFormatImp(true) {}
};

}  // namespace compatibility
}  // namespace qo::util::conv
