#include "util/conv/TimeFormatImp.h"

#include <algorithm>
#include <type_traits>

#include "util/conv/NumberText.h"
#include "util/conv/TimeFieldRules.h"
#include "util/conv/TimeReadingRules.h"
#include "util/file/Encoding.h"

// How TimeFormatImp finds the numbers of a text, which TimeReadingRules.h makes a record.
namespace qo::util::conv {

namespace {

constexpr std::wstring_view kInnerBlanks = L" \t";
constexpr std::wstring_view kDateSeparators = L"./-";
constexpr std::wstring_view kMarkerLetters = L"AaPp";

constexpr bool IsBlank(wchar_t character) {
    return kBlanks.find(character) != kBlanks.npos;
}

template <class Char>
std::basic_string_view<Char> TrimFront(std::basic_string_view<Char> text) {
    while (!text.empty() && IsBlank(At(text, 0)))
        text.remove_prefix(1);
    return text;
}

template <class Char>
std::basic_string_view<Char> TrimBack(std::basic_string_view<Char> text) {
    while (!text.empty() && IsBlank(At(text, text.size() - 1)))
        text.remove_suffix(1);
    return text;
}

template <class Char>
std::basic_string_view<Char> TrimBlanks(std::basic_string_view<Char> text) {
    return TrimBack(TrimFront(text));
}

template <class Char>
std::size_t CountDigits(std::basic_string_view<Char> text) {
    std::size_t count = 0;
    while (count < text.size() && IsDigit(At(text, count)))
        ++count;
    return count;
}

constexpr bool IsInnerBlank(wchar_t character) {
    return kInnerBlanks.find(character) != kInnerBlanks.npos;
}

std::size_t CountInnerBlanks(std::wstring_view text) {
    const std::size_t count = text.find_first_not_of(kInnerBlanks);
    return count == text.npos ? text.size() : count;
}

// A letter of a literal matches in either case.
constexpr bool Matches(wchar_t character, wchar_t literal) {
    return pkl::FoldAscii(character) == pkl::FoldAscii(literal);
}

// One ASCII character that ends a run of digits, so that it reads the same in every code page.
constexpr bool IsPlainSeparator(wchar_t character) {
    constexpr wchar_t kFirstNonAscii = 0x80;
    return character != L'\0' && character < kFirstNonAscii && !IsDigit(character);
}

// The length of an am/pm marker at the start of the text, 0 for none.
std::size_t MarkerLength(std::wstring_view text) {
    if (text.empty() || kMarkerLetters.find(text[0]) == kMarkerLetters.npos)
        return 0;
    const auto isM = [&](std::size_t index) {
        return index < text.size() && pkl::FoldAscii(text[index]) == L'm';
    };
    if (isM(1))
        return 2;
    if (text.size() >= 4 && text[1] == L'.' && isM(2) && text[3] == L'.')
        return 4;
    return 1;
}

constexpr std::size_t kNoMatch = std::wstring_view::npos;

constexpr bool IsDateSeparator(wchar_t character) {
    return kDateSeparators.find(character) != kDateSeparators.npos;
}

// The length of the literal between two fields at the start of the text, kNoMatch where the text has another.
// Blanks in the literal stand for a run of blanks and tabs.
std::size_t LiteralLength(std::wstring_view literal, std::wstring_view text) {
    if (literal.size() == 1 && IsDateSeparator(literal[0]))
        return !text.empty() && IsDateSeparator(text[0]) ? 1 : kNoMatch;
    std::size_t at = 0;
    for (std::size_t i = 0; i < literal.size();) {
        if (IsInnerBlank(literal[i])) {
            const std::size_t run = CountInnerBlanks(text.substr(at));
            if (run == 0)
                return kNoMatch;
            at += run;
            i += CountInnerBlanks(literal.substr(i));
        } else if (at < text.size() && Matches(text[at], literal[i])) {
            ++at;
            ++i;
        } else {
            return kNoMatch;
        }
    }
    return at;
}

// The length of what the text has at its start of a literal before the first field or behind the last: its
// characters in their order, each of them there or not.
std::size_t EdgeLiteralLength(std::wstring_view literal, std::wstring_view text) {
    std::size_t at = 0;
    for (const wchar_t character : literal) {
        if (IsInnerBlank(character))
            at += CountInnerBlanks(text.substr(at));
        else if (at < text.size() && Matches(text[at], character))
            ++at;
    }
    return at;
}

// A number of a field at the start of a text.
struct NumberText {
    std::wstring_view digits;  // empty where the text has none
    std::size_t length = 0;    // with the blanks before the digits
    bool cutShort = false;     // a number that touches the next one has fewer digits than it must
};

// Blanks may stand in place of leading zeros, but for a fraction, whose zeros count. A number that touches
// another has `width` characters; 0 for one of any length.
NumberText TakeNumber(std::wstring_view text, bool mayPad, std::size_t width) {
    const std::size_t blanks = mayPad ? CountInnerBlanks(text) : 0;
    std::size_t digits = CountDigits(text.substr(blanks));
    if (width == 0)
        return {text.substr(blanks, digits), blanks + digits};
    if (blanks >= width)
        return {};
    digits = std::min(digits, width - blanks);
    return {text.substr(blanks, digits), blanks + digits, blanks + digits < width};
}

}  // namespace

// The fraction may be left out where its literal can't stand for the literal before the number ahead of it,
// as '.' can't for ':'. Else two numbers joined, "21-41-36.5" made "2141-36.5", would move the fraction's
// digits into the seconds. One number before the fraction is no elapsed time that leaves it out: "12.5" may
// have lost its point.
bool TimeFormatImp::FractionMayLack() const {
    const std::size_t count = m_items.size();
    constexpr std::size_t kFewest = 3;  // two numbers and the fraction
    if (count < kFewest || m_items.back().rule->letter != L'f')
        return false;
    const std::wstring_view fractionLiteral = m_items[count - 2].literal;
    // A fraction that touches the seconds may be left out too, as in "125:3000" under "hh:mmssfff": the
    // seconds' width keeps their digits apart. LiteralLength would let its empty literal stand for an empty
    // one.
    return fractionLiteral.empty() || LiteralLength(m_items[count - 3].literal, fractionLiteral) == kNoMatch;
}

bool TimeFormatImp::IsQuick() const {
    if (m_items.empty() || !m_leadingLiteral.empty() || m_twelveHours)
        return false;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        const bool last = i + 1 == m_items.size();
        const bool repeated = std::any_of(m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(i),
                                          [&](const Item& before) { return before.rule == item.rule; });
        if (repeated ||
            (last ? !item.literal.empty() : item.literal.size() != 1 || !IsPlainSeparator(item.literal[0])))
            return false;
    }
    return true;
}

// Most files write times as fields with one character between them, as "YYYY-MM-DD hh:mm:ss.fff" has it. A
// text of just that shape is read in one pass, straight from its characters, to what the general parse gives;
// it answers false for any other text.
template <class Char>
bool TimeFormatImp::ParseQuickly(std::basic_string_view<Char> text, TimeFields& time) const {
    Collected collected(m_isOld, m_shape);
    for (const Item& item : m_items) {
        const std::size_t digits = CountDigits(text);
        if (digits == 0)
            return false;
        collected.Number(*item.rule, item.width, text.substr(0, digits));
        text.remove_prefix(digits);
        if (!item.literal.empty()) {
            if (text.empty() || !Matches(At(text, 0), item.literal[0]))
                return false;
            text.remove_prefix(1);
        }
    }
    if (!text.empty())
        return false;
    time = collected.Finish();
    return true;
}

TimeFields TimeFormatImp::Parse(std::wstring_view text) {
    TimeFields time;
    if (m_quick && ParseQuickly(TrimBlanks(text), time))
        return time;
    return ParseGenerally(text);
}

TimeFields TimeFormatImp::Parse(std::string_view text) {
    TimeFields time;
    if (m_quick && ParseQuickly(TrimBlanks(text), time))
        return time;
    m_widened.clear();
    file::DecodeAnsi(text, m_widened);
    return ParseGenerally(m_widened);
}

TimeFields TimeFormatImp::ParseGenerally(std::wstring_view text) const {
    text = TrimBlanks(text);
    text.remove_prefix(EdgeLiteralLength(m_leadingLiteral, text));
    Collected collected(m_isOld, m_shape);
    std::size_t i = 0;
    while (i < m_items.size() && !text.empty()) {
        const Item& item = m_items[i];
        if (IsMarker(item)) {
            const std::size_t length = MarkerLength(text);
            if (length == 0)
                return kNoTime;
            collected.Marker(*item.rule, text[0]);
            text.remove_prefix(length);
        } else {
            const NumberText number =
                TakeNumber(text, item.rule->integer != nullptr, item.fixedWidth ? item.width : 0);
            if (number.digits.empty()) {
                if (!JumpToMarker(i, text))
                    return kNoTime;
                continue;
            }
            text.remove_prefix(number.length);
            // A number cut off at the end of the text is left out.
            if (number.cutShort)
                break;
            collected.Number(*item.rule, item.width, number.digits);
        }
        if (!TakeLiteral(++i, text))
            return kNoTime;
    }
    return text.empty() && collected.GaveNumber() ? collected.Finish() : kNoTime;
}

// The text goes on behind a field with the literal before item `i`; or ends, where it leaves out the fields
// from `i` on, maybe with the pattern's trailing literal; or goes on with the am/pm marker.
bool TimeFormatImp::TakeLiteral(std::size_t& i, std::wstring_view& text) const {
    if (text.empty() || EdgeLiteralLength(m_items.back().literal, text) == text.size()) {
        text = {};
        return true;
    }
    if (i == m_items.size())
        return false;
    if (const std::size_t length = LiteralLength(m_items[i - 1].literal, text); length != kNoMatch) {
        text.remove_prefix(length);
        // A literal is left out with the field behind it.
        return !text.empty();
    }
    return JumpToMarker(i, text);
}

// The numbers before the am/pm marker may end early. Where the pattern expects item `i` or the literal before
// it and the text goes on with the marker, or with the literal before the marker, this moves both there.
bool TimeFormatImp::JumpToMarker(std::size_t& i, std::wstring_view& text) const {
    const auto found =
        std::find_if(m_items.begin() + static_cast<std::ptrdiff_t>(i), m_items.end(), IsMarker);
    if (found == m_items.end())
        return false;
    const auto marker = static_cast<std::size_t>(found - m_items.begin());
    const std::size_t before = LiteralLength(m_items[marker - 1].literal, text);
    if (before != kNoMatch && before > 0 && MarkerLength(text.substr(before)) > 0)
        text.remove_prefix(before);
    else if (MarkerLength(text) == 0)
        return false;
    i = marker;
    return true;
}

}  // namespace qo::util::conv
