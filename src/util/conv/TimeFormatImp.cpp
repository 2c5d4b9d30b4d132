#include "util/conv/TimeFormatImp.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

#include "datacache/Calendar.h"
#include "util/conv/NumberText.h"
#include "util/file/Encoding.h"

namespace qo::util::conv {
namespace {

constexpr std::wstring_view kFieldLetters = L"YMDhmsfpP";
constexpr wchar_t kMarker = L'p';
constexpr std::int32_t kNoon = 12;
constexpr std::int32_t kCentury = 100;
constexpr std::int32_t kFirstYearOf1900s = 60;
constexpr std::wstring_view kBlanks = L" \t\r\n";

constexpr bool IsBlank(wchar_t character) {
    return kBlanks.find(character) != kBlanks.npos;
}

template <class Char>
std::basic_string_view<Char> TrimFront(std::basic_string_view<Char> text) {
    while (!text.empty() && IsBlank(static_cast<std::make_unsigned_t<Char>>(text.front())))
        text.remove_prefix(1);
    return text;
}

template <class Char>
std::basic_string_view<Char> TrimBack(std::basic_string_view<Char> text) {
    while (!text.empty() && IsBlank(static_cast<std::make_unsigned_t<Char>>(text.back())))
        text.remove_suffix(1);
    return text;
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

// Where the number of a field goes; null for the fraction.
constexpr std::int32_t TimeFields::*IntegerField(wchar_t field) {
    switch (field) {
    case L'Y':
        return &TimeFields::year;
    case L'M':
        return &TimeFields::month;
    case L'D':
        return &TimeFields::day;
    case L'h':
        return &TimeFields::hour;
    case L'm':
        return &TimeFields::minute;
    case L's':
        return &TimeFields::second;
    default:
        return nullptr;
    }
}

// The hour comes from a file and may be anything.
std::int32_t AddWrapping(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(std::int64_t{a} + b);
}

std::string ZeroFilled(std::int64_t number, std::size_t width) {
    const std::string digits = std::to_string(number);
    return std::string(width - std::min(width, digits.size()), '0') + digits;
}

// The fraction of a second to ten digits, as "0.0123456789"; it may round up to "1.0000000000".
std::string PrintFraction(double fraction) {
    constexpr int kPrintedDigits = 10;
    double whole = 0;
    char printed[32];
    char* end = std::to_chars(printed, std::end(printed), std::modf(fraction, &whole),
                              std::chars_format::fixed, kPrintedDigits)
                    .ptr;
    return std::string(printed, end);
}

// At least `width` digits, and one more unless it is 0.
std::string FormatFraction(double fraction, std::size_t width) {
    constexpr std::size_t kFirstDigit = 2;  // behind "0."
    std::string digits = PrintFraction(fraction).substr(kFirstDigit);
    digits.resize(width + 1, '0');
    if (digits.back() == '0')
        digits.pop_back();
    return digits;
}

// A second later, carried on as far as a field overflows. A date outside the calendar only counts its days.
TimeFields NextSecond(TimeFields time) {
    constexpr std::int32_t kSecondsPerMinute = 60;
    constexpr std::int32_t kMinutesPerHour = 60;
    constexpr std::int32_t kHoursPerDay = 24;
    constexpr std::int32_t kMonths = 12;
    // True when the field overflows and starts again from 0.
    const auto carries = [](std::int32_t& field, std::int32_t limit) {
        const bool overflows = field == limit - 1;
        field = overflows ? 0 : AddWrapping(field, 1);
        return overflows;
    };
    if (!carries(time.second, kSecondsPerMinute) || !carries(time.minute, kMinutesPerHour) ||
        !carries(time.hour, kHoursPerDay))
        return time;
    if (time.month < 1 || time.month > kMonths || time.day < 1) {
        time.day = AddWrapping(time.day, 1);
        return time;
    }
    const DataCache::CalendarFields next = DataCache::CalendarFromSeconds(
        DataCache::SecondsFromCalendar(time.year, time.month, static_cast<std::uint32_t>(time.day), 0, 0, 0) +
        DataCache::kSecondsPerDay);
    time.year = next.year;
    time.month = next.month;
    time.day = next.day;
    return time;
}

// As the token is spelt: "P" gives "A", "pp" gives "am" and "PPPP" gives "A.M.".
std::string FormatMarker(std::int32_t hour, std::wstring_view token) {
    const bool small = token[0] == kMarker;
    std::string text = hour < kNoon ? (small ? "a" : "A") : (small ? "p" : "P");
    if (token.size() == 4)
        return text + (token[2] == kMarker ? ".m." : ".M.");
    if (token.size() == 2 || token.size() == 3)
        return text + (token[1] == kMarker ? "m" : "M");
    return text;
}

template <class Format>
ComPtr<ITimeFormat> Create(std::wstring_view pattern, std::wstring_view letters) {
    ComPtr<ITimeFormat> format = MakeCom<Format>();
    format->SetPatternWithLetters(pattern, letters);
    return format;
}

}  // namespace

std::wstring_view TimeFormatImp::FieldLetters() const {
    return m_isOld ? kFieldLetters.substr(0, kFieldLetters.find(kMarker)) : kFieldLetters;
}

void TimeFormatImp::SetPattern(std::wstring_view pattern) {
    std::vector<Token> tokens;
    for (const wchar_t character : pattern) {
        wchar_t field = 0;
        if (FieldLetters().find(character) != pattern.npos)
            field = character == L'P' ? kMarker : character;
        if (!tokens.empty() && (field ? tokens.back().field == field : tokens.back().text[0] == character))
            tokens.back().text += character;
        else
            tokens.push_back({{character}, field});
    }
    m_tokens = std::move(tokens);
    m_twelveHours = std::ranges::find(m_tokens, kMarker, &Token::field) != m_tokens.end();
    // Only their lengths tell two adjacent fields apart, unless the second is no number.
    m_positional = std::ranges::adjacent_find(m_tokens, [](const Token& first, const Token& second) {
                       return first.field && second.field && second.field != kMarker;
                   }) != m_tokens.end();
    Plan();
}

// Most files write times as fields with one character between them, as "YYYY-MM-DD hh:mm:ss.fff" has it. A
// text of just that shape is read in one pass, to the fields that the general parse gives it; any other
// text goes the general way.
void TimeFormatImp::Plan() {
    m_plan.clear();
    if (m_positional || m_twelveHours || m_tokens.size() % 2 == 0)
        return;
    for (std::size_t i = 0; i < m_tokens.size(); i += 2) {
        const Token& token = m_tokens[i];
        const bool repeated = std::ranges::find(m_plan, token.field, &Step::field) != m_plan.end();
        const std::wstring_view literal =
            i + 1 < m_tokens.size() ? std::wstring_view(m_tokens[i + 1].text) : std::wstring_view();
        if (!token.field || repeated || literal.size() > 1 ||
            (literal.size() == 1 && !IsPlainSeparator(literal[0]))) {
            m_plan.clear();
            return;
        }
        m_plan.push_back({token.field, IntegerField(token.field), literal.empty() ? L'\0' : literal[0],
                          !m_isOld && token.field == L'Y' && token.text.size() == 2});
    }
}

template <class Char>
bool TimeFormatImp::ParsePlanned(std::basic_string_view<Char> text, TimeFields& time) const {
    constexpr std::size_t kMostIntegerDigits = 9;    // within an i32
    constexpr std::size_t kMostFractionDigits = 15;  // exact in a double
    const auto at = [&text](std::size_t index) {
        return static_cast<std::make_unsigned_t<Char>>(text[index]);
    };
    TimeFields result;
    std::size_t index = 0;
    for (const Step& step : m_plan) {
        const std::size_t first = index;
        std::uint64_t number = 0;
        for (; index < text.size() && IsDigit(at(index)) && index - first <= kMostFractionDigits; ++index)
            number = number * 10 + (at(index) - L'0');
        const std::size_t digits = index - first;
        if (digits == 0 || digits > (step.field == L'f' ? kMostFractionDigits : kMostIntegerDigits))
            return false;
        if (step.literal && (index == text.size() || at(index++) != step.literal))
            return false;
        const auto value = static_cast<std::int32_t>(number);
        if (step.integer)
            result.*step.integer = step.twoDigitYear ? WithCentury(value) : value;
        else
            result.fraction = ScaleDecimal(number, -static_cast<std::int32_t>(digits));
    }
    if (index != text.size())
        return false;
    time = result;
    return true;
}

void TimeFormatImp::SetPatternWithLetters(std::wstring_view pattern, std::wstring_view letters) {
    std::wstring translated(pattern);
    for (wchar_t& character : translated) {
        if (const std::size_t index = letters.find(character); index < FieldLetters().size())
            character = kFieldLetters[index];
    }
    SetPattern(translated);
}

// A planned pattern begins and ends with a field, and a text that fits it is ASCII.
TimeFields TimeFormatImp::Parse(std::wstring_view text) {
    TimeFields time;
    if (!m_plan.empty() && ParsePlanned(TrimBack(TrimFront(text)), time))
        return time;
    return ParseGenerally(text);
}

TimeFields TimeFormatImp::Parse(std::string_view text) {
    TimeFields time;
    if (!m_plan.empty() && ParsePlanned(TrimBack(TrimFront(text)), time))
        return time;
    m_widened.clear();
    file::DecodeAnsi(text, m_widened);
    return ParseGenerally(m_widened);
}

// Blanks around a time text are no part of it, as around a number, unless the pattern asks for them.
TimeFields TimeFormatImp::ParseGenerally(std::wstring_view text) {
    if (!m_tokens.empty() && !IsBlank(m_tokens.front().text[0]))
        text = TrimFront(text);
    if (!m_tokens.empty() && !IsBlank(m_tokens.back().text[0]))
        text = TrimBack(text);
    m_parts.clear();
    if (m_positional)
        SplitByPosition(text);
    else
        SplitByLiterals(text);
    return FillFields();
}

void TimeFormatImp::SplitByPosition(std::wstring_view text) {
    for (const Token& token : m_tokens) {
        if (text.size() < token.text.size())
            break;
        m_parts.push_back(text.substr(0, token.text.size()));
        text.remove_prefix(token.text.size());
    }
}

// Each round takes a run of digits and what follows it. A literal of the pattern that is met puts the parts
// in step with the tokens again; after any other separator they simply follow one another.
void TimeFormatImp::SplitByLiterals(std::wstring_view text) {
    const auto take = [&text](std::size_t count) {
        const std::wstring_view taken = text.substr(0, count);
        text.remove_prefix(taken.size());
        return taken;
    };
    const auto takeWhile = [&](auto belongs) {
        std::size_t count = 0;
        while (count < text.size() && belongs(text[count]))
            ++count;
        return take(count);
    };
    const auto add = [this](std::wstring_view part) {
        if (!part.empty())
            m_parts.push_back(part);
    };

    bool behindTwoLiterals = false;
    bool behindLiteral = false;
    for (std::size_t cursor = 0; !text.empty();) {
        const std::wstring_view digits = takeWhile(IsDigit);
        if (text.empty())
            return add(digits);
        // Digits right behind a literal that was met fill the field behind it, even when the text leaves out
        // the fields after them.
        const bool fillsCursor = behindLiteral && !digits.empty() && cursor < m_tokens.size() &&
                                 m_tokens[cursor].field && m_parts.size() == cursor;
        if (!m_isOld && !digits.empty() && cursor < m_tokens.size())
            ++cursor;

        if (cursor < m_tokens.size() && m_tokens[cursor].field == kMarker) {
            behindLiteral = false;
            add(digits);
            add(take(m_tokens[cursor++].text.size()));
            // A longer literal behind the marker is taken whole. Else one character is passed over, and
            // stands for the literal unless another separator comes to do so.
            if (cursor < m_tokens.size() && text.starts_with(m_tokens[cursor].text) &&
                m_tokens[cursor].text.size() > 1)
                add(take(m_tokens[cursor++].text.size()));
            else if (const std::wstring_view passed = take(1); !text.empty() && IsDigit(text.front()))
                add(passed);
            continue;
        }

        const std::wstring_view separator =
            takeWhile([first = text[0]](wchar_t next) { return next == first; });
        cursor = FindToken(separator, cursor);
        const bool isLiteral = cursor < m_tokens.size();
        // Behind two literals, one further separator is padding and takes no field's place.
        const bool isPadding = behindTwoLiterals && !isLiteral && digits.empty();
        behindTwoLiterals = isLiteral && digits.empty() && cursor > 0;
        if (isPadding)
            continue;
        behindLiteral = isLiteral;
        if (fillsCursor)
            add(digits);
        if (isLiteral) {
            if (cursor > 0)
                m_parts.resize(digits.empty() || fillsCursor ? cursor : cursor - 1);
            ++cursor;
        }
        if (!fillsCursor)
            add(digits);
        add(separator);
    }
}

std::size_t TimeFormatImp::FindToken(std::wstring_view text, std::size_t first) const {
    while (first < m_tokens.size() && !std::ranges::equal(m_tokens[first].text, text, std::equal_to()))
        ++first;
    return first;
}

TimeFields TimeFormatImp::FillFields() {
    TimeFields time;
    bool am = false;
    bool pm = false;
    for (std::size_t i = 0; i < std::min(m_tokens.size(), m_parts.size()); ++i) {
        const std::wstring_view part = m_parts[i];
        switch (part.empty() ? 0 : m_tokens[i].field) {
        case L'Y':
            time.year = ParseYear(part, m_tokens[i]);
            break;
        case L'M':
            time.month = ParseInt32(part);
            break;
        case L'D':
            time.day = ParseInt32(part);
            break;
        case L'h':
            time.hour = AddWrapping(m_isOld ? 0 : time.hour, ParseInt32(part));
            break;
        case L'm':
            time.minute = ParseInt32(part);
            break;
        case L's':
            time.second = ParseInt32(part);
            break;
        case L'f':
            time.fraction = ParseFraction(part);
            break;
        case kMarker:
            if (std::wstring_view(L"AaPp").find(part[0]) != part.npos) {
                am = part[0] == L'A' || part[0] == L'a';
                pm = !am;
            }
            break;
        }
    }
    if (am && time.hour == kNoon)
        time.hour = 0;
    else if (pm && time.hour != kNoon)
        time.hour = AddWrapping(time.hour, kNoon);
    return time;
}

std::int32_t TimeFormatImp::ParseYear(std::wstring_view part, const Token& token) const {
    const std::int32_t year = ParseInt32(part);
    return m_isOld || token.text.size() != 2 ? year : WithCentury(year);
}

double TimeFormatImp::ParseFraction(std::wstring_view part) {
    return ParseDecimalText(m_fraction.assign(L"0.").append(part));
}

// Literals before the first field and behind the last are not written.
StringBase TimeFormatImp::Format(const TimeFields& record) const {
    // A fraction that rounds up to a whole second shows as the next second.
    const bool roundsUp = std::ranges::find(m_tokens, L'f', &Token::field) != m_tokens.end() &&
                          PrintFraction(record.fraction)[0] == '1';
    const TimeFields time = roundsUp ? NextSecond(record) : record;
    std::wstring text;
    std::wstring literal;
    for (const Token& token : m_tokens) {
        if (!token.field) {
            literal += token.text;
            continue;
        }
        if (!text.empty())
            text += literal;
        literal.clear();
        file::DecodeAnsi(FormatField(time, token), text);
    }
    return StringBase(text);
}

std::string TimeFormatImp::FormatField(const TimeFields& time, const Token& token) const {
    const std::size_t width = token.text.size();
    const auto asUnsigned = [width](std::int32_t number) {
        return ZeroFilled(static_cast<std::uint32_t>(number), width);
    };
    switch (token.field) {
    case L'Y':
        return ZeroFilled(!m_isOld && width == 2 ? time.year % kCentury : time.year, width);
    case L'M':
        return asUnsigned(time.month);
    case L'D':
        return asUnsigned(time.day);
    case L'h':
        if (!m_twelveHours)
            return asUnsigned(time.hour);
        return ZeroFilled(time.hour == 0 ? kNoon : time.hour > kNoon ? time.hour % kNoon : time.hour, width);
    case L'm':
        return asUnsigned(time.minute);
    case L's':
        return asUnsigned(time.second);
    case L'f':
        return FormatFraction(time.fraction, width);
    default:
        return FormatMarker(time.hour, token.text);
    }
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
