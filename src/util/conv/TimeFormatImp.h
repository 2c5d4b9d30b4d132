#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/RefCounted.h"
#include "util/file/ITimeFormat.h"

namespace qo::util::conv {

// ITimeFormat. The pattern is cut into tokens, each a run of one character; a text is cut into parts, and
// part i fills the field of token i.
class TimeFormatImp : public RefCounted<ITimeFormat> {
public:
    TimeFormatImp() = default;

    void SetPattern(std::wstring_view pattern) override;
    void SetPatternWithLetters(std::wstring_view pattern, std::wstring_view letters) override;
    TimeFields Parse(std::wstring_view text) override;
    TimeFields Parse(std::string_view text) override;
    StringBase Format(const TimeFields& time) const override;

    // The parse that serves every pattern and text. Parse gives the same, on a quicker path where it can.
    TimeFields ParseGenerally(std::wstring_view text);

protected:
    explicit TimeFormatImp(bool isOld) : m_isOld(isOld) {}

private:
    struct Token {
        std::wstring text;
        wchar_t field;  // its letter, with 'p' for both am/pm letters; 0 for a literal
    };

    // A field of a planned parse, and the one character that follows it (0 behind the last).
    struct Step {
        wchar_t field;
        std::int32_t TimeFields::*integer;  // null for the fraction
        wchar_t literal;
        bool twoDigitYear;
    };

    std::wstring_view FieldLetters() const;
    void Plan();
    template <class Char>
    bool ParsePlanned(std::basic_string_view<Char> text, TimeFields& time) const;
    void SplitByPosition(std::wstring_view text);
    void SplitByLiterals(std::wstring_view text);
    std::size_t FindToken(std::wstring_view text, std::size_t first) const;
    TimeFields FillFields();
    std::int32_t ParseYear(std::wstring_view part, const Token& token) const;
    double ParseFraction(std::wstring_view part);
    std::string FormatField(const TimeFields& time, const Token& token) const;

    bool m_isOld = false;
    std::vector<Token> m_tokens;
    bool m_positional = false;
    bool m_twelveHours = false;
    // Empty unless the pattern is one field after another, with one character between each two.
    std::vector<Step> m_plan;

    // Kept from one parse to the next for their capacity.
    std::vector<std::wstring_view> m_parts;
    std::wstring m_widened;
    std::wstring m_fraction;
};

namespace compatibility {

// Has no am/pm fields and no two-digit years, and looks for a literal from the field before it on.
class TimeFormatImp_1_3 final : public TimeFormatImp {
public:
    TimeFormatImp_1_3() : TimeFormatImp(true) {}
};

}  // namespace compatibility
}  // namespace qo::util::conv
