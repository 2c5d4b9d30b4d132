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
    bool dayOfYear = false;  // a day of three letters
    // A day of three letters in a pattern without a month, which a time is written with as its day of the
    // year.
    bool writesDayOfYear = false;
};

// ITimeFormat. The pattern is cut into tokens, each a run of one character, and the tokens into fields with
// the literal that follows each. A text is read field by field from the left; see Parse.
class TimeFormatImp : public RefCounted<ITimeFormat> {
public:
    TimeFormatImp() = default;

    void SetPattern(std::wstring_view pattern) override;
    void SetPatternWithLetters(std::wstring_view pattern, std::wstring_view letters) override;
    std::uint32_t PatternCount() const override { return m_patternCount; }
    // A text reads when it follows the pattern, with these freedoms (examples under "DD.MM.YYYY hh:mm:ss"
    // unless another pattern is named):
    // - blanks before and behind it, and each character of the literals before the first field and behind
    //   the last there or not: "[10:20]", "10:20 ]" and "10:20" under "[ hh:mm ]";
    // - a run of blanks and tabs where the pattern has blanks between two fields: "17.05.2024 \t08:30:00";
    // - blanks for a number's leading zeros, but for a fraction's: "17. 5.2024  8:30:00";
    // - fewer digits than the token's letters, or more up to the field's own, four for a year and two for
    //   the others: "1.5.2024 8:3:0"; any for a fraction;
    // - where numbers touch, as many characters as the token's letters; a blank at the start or behind a
    //   blank of the pattern is no zero, and a number cut short by the end is left out: "2024052" is
    //   2024-05-01 under "YYYYMMDD", " 830" no time under "hhmm";
    // - fields left out at the end, each with the literal before it, and then the literal behind the last
    //   field there or not: "2024-05-17T10:00Z" under "YYYY-MM-DDThh:mm:ss.fffZ";
    // - the fields before the am/pm marker left out, with the literal before it or not: "7pm" under
    //   "h:mm:ss pp"; the marker in either case, as "a", "am" or "a.m.";
    // - any of '.', '/' and '-' where the pattern has one of them between two fields: "17/05-2024";
    // - a letter of a literal in either case: "2024-05-17t10:30:00z" under "YYYY-MM-DDThh:mm:ssZ".
    // The numbers lie in the calendar, so that a number that took another's digits gives no time:
    // - in a text that gives a year or a month, the month in 1 to 12, the day in 1 to 31, the hour in 0 to
    //   23, minute and second in 0 to 59: "17.13.2024" gives none; a day beyond its month carries:
    //   "31.04.2024" is 1 May;
    // - 24:00, with zeros behind it, is the next midnight: "31.12.2024 24:00" is 1 January 2025;
    // - a second of 60 is the start of the next minute where a leap second falls, at minute 59, 29 or 44,
    //   in a text that gives every field: "2016-12-31 23:59:60" under "YYYY-MM-DD hh:mm:ss";
    // - a day of three letters in a text without a month is the day of the year, 1 to 366, and carries as
    //   a day beyond its month: "2019 056" is 25 February 2019 under "YYYY DDD";
    // - a text without year and month is a span: its day may be 0, and where it gives every field of the
    //   pattern, or every field but a fraction at the end whose literal can't stand for the one before the
    //   seconds (see FractionMayLack), its first number may have any count of digits up to 32,767, which a
    //   time keeps: "125:30:00" under "hh:mm:ss.fff", but not "125:30", nor "2141-36.5" under "hh-mm-ss.f";
    // - under am/pm a text that gives the hour gives its marker, and the hour lies in 0 to 12: "11:30" and
    //   "13:30 pm" give none under "hh:mm pp".
    // Any other text gives no time. A fraction is taken to the nanosecond, and one that rounds up adds a
    // second. A pattern without fields, the empty one too, reads no text as a time.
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
