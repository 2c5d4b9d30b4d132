#include "util/conv/TimeFormatImp.h"

#include <algorithm>
#include <type_traits>

#include "util/conv/NumberText.h"
#include "util/conv/TimeFieldRules.h"
#include "util/file/Encoding.h"

namespace qo::util::conv {

namespace {

constexpr std::uint32_t kNanosecondsPerSecond = 1'000'000'000;
constexpr std::size_t kNanosecondDigits = 9;
constexpr std::int32_t kFirstYearOf1900s = 60;
constexpr std::wstring_view kBlanks = L" \t\r\n";
constexpr std::wstring_view kInnerBlanks = L" \t";
constexpr std::wstring_view kDateSeparators = L"./-";
constexpr std::wstring_view kMarkerLetters = L"AaPp";
constexpr wchar_t kLowerCaseBit = 0x20;  // by which an ASCII letter's two cases differ
constexpr std::size_t kDayOfYearLetters = 3;
constexpr std::int32_t kDaysOfLeapYear = 366;
// A leap second ends a minute 59 in every zone but those offset by half or three quarters of an hour.
constexpr std::int32_t kLeapSecondMinutes[] = {59, 29, 44};

// Both marker letters are one field.
wchar_t FieldOf(const FieldRule* rule) {
    return !rule ? L'\0' : rule->letter == L'P' ? kMarker : rule->letter;
}

constexpr bool IsBlank(wchar_t character) {
    return kBlanks.find(character) != kBlanks.npos;
}

template <class Char>
constexpr wchar_t At(std::basic_string_view<Char> text, std::size_t index) {
    return static_cast<std::make_unsigned_t<Char>>(text[index]);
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
    const auto lower = static_cast<wchar_t>(literal | kLowerCaseBit);
    return character == literal ||
           (lower >= L'a' && lower <= L'z' && static_cast<wchar_t>(character | kLowerCaseBit) == lower);
}

// One ASCII character that ends a run of digits, so that it reads the same in every code page.
constexpr bool IsPlainSeparator(wchar_t character) {
    constexpr wchar_t kFirstNonAscii = 0x80;
    return character != L'\0' && character < kFirstNonAscii && !IsDigit(character);
}

// Two digits of a year stand for 1960 to 2059.
constexpr std::int32_t WithCentury(std::int32_t year) {
    if (year < 0 || year > kCentury)
        return year;
    return year + (year < kFirstYearOf1900s ? 2000 : 1900);
}

// The number of the digits; one above the largest field for any that is larger.
template <class Char>
std::int32_t FieldNumber(std::basic_string_view<Char> digits) {
    std::int32_t number = 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        number = std::min(number * 10 + static_cast<std::int32_t>(At(digits, i) - L'0'), kLargestField + 1);
    return number;
}

// The digits of a fraction to the nearest nanosecond, which may be a whole second.
template <class Char>
std::uint32_t Nanoseconds(std::basic_string_view<Char> digits) {
    std::uint32_t nanoseconds = 0;
    for (std::size_t i = 0; i < kNanosecondDigits; ++i)
        nanoseconds = nanoseconds * 10 + (i < digits.size() ? At(digits, i) - L'0' : 0);
    if (digits.size() > kNanosecondDigits && At(digits, kNanosecondDigits) >= L'5')
        ++nanoseconds;
    return nanoseconds;
}

constexpr TimeFields kNoTime{.isTime = false};

// A bit for each rule, by its place in kFieldRules.
constexpr std::uint32_t BitOf(const FieldRule& rule) {
    return 1U << (&rule - kFieldRules);
}

constexpr std::uint32_t kMonthBit = BitOf(*FindRule(L'M', false));
constexpr std::uint32_t kDateBits = BitOf(*FindRule(L'Y', false)) | kMonthBit;
constexpr std::uint32_t kHourBit = BitOf(*FindRule(L'h', false));
constexpr std::uint32_t kFractionBit = BitOf(*FindRule(L'f', false));

// What a parse takes from a text, made into the record. Both parses fill fields only through this.
class Collected {
public:
    Collected(bool isOld, const PatternShape& shape) : m_isOld(isOld), m_shape(shape) {}

    template <class Char>
    void Number(const FieldRule& rule, std::size_t width, std::basic_string_view<Char> digits) {
        Take(rule);
        // More digits than the field has are two numbers joined, or a digit in place of a separator.
        const bool tooLong = rule.mostDigits != 0 && digits.size() > std::max(rule.mostDigits, width);
        if (!m_first) {
            m_first = &rule;
            m_firstTooLong = tooLong;
        } else {
            m_laterTooLong = m_laterTooLong || tooLong;
        }
        if (!rule.integer) {
            m_nanoseconds = Nanoseconds(digits);
            return;
        }
        std::int32_t number = FieldNumber(digits);
        if (rule.letter == L'Y' && width == 2 && !m_isOld)
            number = WithCentury(number);
        std::int32_t& field = m_time.*rule.integer;
        // The newer format adds the hours of repeated hour fields.
        field = rule.letter == L'h' && !m_isOld ? std::min(field + number, kLargestField + 1) : number;
    }

    void Marker(const FieldRule& rule, wchar_t letter) {
        Take(rule);
        m_marker = static_cast<wchar_t>(letter | kLowerCaseBit);
    }

    bool GaveNumber() const { return m_first != nullptr; }

    TimeFields Finish() {
        if (!Fits())
            return kNoTime;
        if (m_marker == L'a' && m_time.hour == kNoon)
            m_time.hour = 0;
        else if (m_marker == L'p' && m_time.hour != kNoon)
            m_time.hour += kNoon;
        // A fraction that rounds up to a second adds one, which the calendar carries as far as it goes.
        if (m_nanoseconds == kNanosecondsPerSecond) {
            ++m_time.second;
            m_nanoseconds = 0;
        }
        m_time.fraction = static_cast<double>(m_nanoseconds) / kNanosecondsPerSecond;
        return m_time;
    }

private:
    void Take(const FieldRule& rule) {
        ++m_taken;
        m_given |= BitOf(rule);
    }

    // Whether the numbers as the text writes them lie in the calendar, so that none took another's digits.
    bool Fits() const {
        if (m_laterTooLong)
            return false;
        const bool date = (m_given & kDateBits) != 0;
        for (const FieldRule& rule : kFieldRules) {
            if (!rule.integer || (m_given & BitOf(rule)) == 0)
                continue;
            const std::int32_t number = m_time.*rule.integer;
            // An elapsed time counts on in its first field, but a number that took the next one's digits
            // costs the text a field.
            const bool elapsed = !date && &rule == m_first && GivesEveryFieldButFraction();
            if (&rule == m_first && m_firstTooLong && !elapsed)
                return false;
            const std::int32_t largest = elapsed ? kLargestField : rule.largest;
            const std::int32_t smallest = date ? rule.smallest : 0;  // a span may have no whole day
            if (number < smallest ||
                (number > largest && !IsMidnight(rule) && !IsLeapSecond(rule) && !IsDayOfYear(rule, number)))
                return false;
        }
        // Under am/pm a text that gives the hour gives its marker, without which it is twelve hours off.
        if (m_shape.twelveHours && (m_given & kHourBit) != 0 && m_marker == 0)
            return false;
        return m_marker == 0 || m_time.hour <= kNoon;
    }

    bool GivesEveryField() const { return m_taken == m_shape.fields; }

    // A fraction left out at the end is no lost separator.
    bool GivesEveryFieldButFraction() const {
        return GivesEveryField() ||
               (m_shape.fractionMayLack && m_taken + 1 == m_shape.fields && (m_given & kFractionBit) == 0);
    }

    // 24:00 stands for the next midnight.
    bool IsMidnight(const FieldRule& rule) const {
        return rule.integer == &TimeFields::hour && m_time.hour == kHoursPerDay && m_time.minute == 0 &&
               m_time.second == 0 && m_nanoseconds == 0;
    }

    // A second of 60 is the start of the next minute, where leap seconds fall, and in a text that gives every
    // field: one without its fraction may be "6.0" that lost its point.
    bool IsLeapSecond(const FieldRule& rule) const {
        return rule.integer == &TimeFields::second && m_time.second == kSecondsPerMinute &&
               GivesEveryField() &&
               std::ranges::find(kLeapSecondMinutes, m_time.minute) != std::end(kLeapSecondMinutes);
    }

    // A day of three letters in a text without a month is the day of the year, which carries as a day beyond
    // its month does.
    bool IsDayOfYear(const FieldRule& rule, std::int32_t number) const {
        return rule.integer == &TimeFields::day && m_shape.dayOfYear && (m_given & kMonthBit) == 0 &&
               number <= kDaysOfLeapYear;
    }

    bool m_isOld;
    PatternShape m_shape;
    TimeFields m_time;
    std::uint32_t m_nanoseconds = 0;
    wchar_t m_marker = 0;
    std::size_t m_taken = 0;             // fields, the marker included
    std::uint32_t m_given = 0;           // the rules of the numbers and the marker that the text gave
    const FieldRule* m_first = nullptr;  // the first number
    bool m_firstTooLong = false;         // the first number has more digits than its field
    bool m_laterTooLong = false;         // a number behind the first has more digits than its field
};

// The length of an am/pm marker at the start of the text, 0 for none.
std::size_t MarkerLength(std::wstring_view text) {
    if (text.empty() || kMarkerLetters.find(text[0]) == kMarkerLetters.npos)
        return 0;
    const auto isM = [&](std::size_t index) {
        return index < text.size() && (text[index] | kLowerCaseBit) == L'm';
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

template <class Format>
ComPtr<ITimeFormat> Create(std::wstring_view pattern, std::wstring_view letters) {
    ComPtr<ITimeFormat> format = MakeCom<Format>();
    format->SetPatternWithLetters(pattern, letters);
    return format;
}

}  // namespace

void TimeFormatImp::SetPattern(std::wstring_view pattern) {
    std::vector<Token> tokens;
    for (const wchar_t character : pattern) {
        const wchar_t field = FieldOf(FindRule(character, m_isOld));
        if (!tokens.empty() && (field ? tokens.back().field == field : tokens.back().text[0] == character))
            tokens.back().text += character;
        else
            tokens.push_back({{character}, field});
    }
    m_tokens = std::move(tokens);
    ++m_patternCount;
    m_twelveHours = std::ranges::find(m_tokens, kMarker, &Token::field) != m_tokens.end();
    MakeItems();
}

void TimeFormatImp::MakeItems() {
    m_leadingLiteral.clear();
    m_items.clear();
    for (const Token& token : m_tokens) {
        if (!token.field) {
            (m_items.empty() ? m_leadingLiteral : m_items.back().literal) += token.text;
            continue;
        }
        const FieldRule* rule = FindRule(token.text[0], m_isOld);
        m_items.push_back({rule, token.text.size(), false, {}});
    }
    // Blanks around the text are passed over, and so they are around the pattern.
    m_leadingLiteral = TrimFront(std::wstring_view(m_leadingLiteral));
    if (!m_items.empty())
        m_items.back().literal = TrimBack(std::wstring_view(m_items.back().literal));
    const auto isNumber = [](const Item& item) { return !IsMarker(item); };
    for (std::size_t i = 0; i + 1 < m_items.size(); ++i) {
        Item& item = m_items[i];
        Item& next = m_items[i + 1];
        if (!item.literal.empty() || !isNumber(item) || !isNumber(next))
            continue;
        item.fixedWidth = true;
        // A fraction behind the last of touching numbers may be as long as it is.
        next.fixedWidth = next.rule->letter != L'f';
    }
    const bool dayOfYear = std::ranges::any_of(m_items, [](const Item& item) {
        return item.rule->letter == L'D' && item.width >= kDayOfYearLetters;
    });
    m_shape = {m_items.size(), m_twelveHours, FractionMayLack(), dayOfYear};
    m_quick = IsQuick();
}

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

void TimeFormatImp::SetPatternWithLetters(std::wstring_view pattern, std::wstring_view letters) {
    std::wstring translated(pattern);
    for (wchar_t& character : translated) {
        if (const std::size_t index = letters.find(character); index < std::size(kFieldRules))
            if (FindRule(kFieldRules[index].letter, m_isOld))
                character = kFieldRules[index].letter;
    }
    SetPattern(translated);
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

bool TimeFormatImp::IsMarker(const Item& item) {
    return FieldOf(item.rule) == kMarker;
}

ComPtr<ITimeFormat> CreateTimeFormat(std::wstring_view pattern) {
    return Create<TimeFormatImp>(pattern, {});
}

ComPtr<ITimeFormat> CreateTimeFormatWithLetters(std::wstring_view pattern, std::wstring_view letters) {
    return Create<TimeFormatImp>(pattern, letters);
}

ComPtr<ITimeFormat> compatibility::CreateTimeFormat_1_3(std::wstring_view pattern) {
    return Create<TimeFormatImp_1_3>(pattern, {});
}

ComPtr<ITimeFormat> compatibility::CreateTimeFormatWithLetters_1_3(std::wstring_view pattern,
                                                                   std::wstring_view letters) {
    return Create<TimeFormatImp_1_3>(pattern, letters);
}

}  // namespace qo::util::conv
