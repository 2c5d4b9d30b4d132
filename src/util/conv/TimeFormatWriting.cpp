#include "util/conv/TimeFormatImp.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "datacache/Calendar.h"
#include "util/conv/TimeFieldRules.h"
#include "util/file/Encoding.h"

// How TimeFormatImp writes a record as text.
namespace qo::util::conv {
namespace {

// A record to format may hold anything.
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

// The day of the year that a date's month and day give; a record of no calendar month keeps its day.
std::int32_t DayOfYear(const TimeFields& time) {
    if (time.month < 1 || time.month > kMonths)
        return time.day;
    const auto startOf = [&](std::int32_t month, std::int32_t day) {
        return DataCache::SecondsFromCalendar(time.year, month, static_cast<std::uint32_t>(std::max(day, 1)),
                                              0, 0, 0);
    };
    return static_cast<std::int32_t>(
        (startOf(time.month, time.day) - startOf(1, 1)) / DataCache::kSecondsPerDay + 1);
}

}  // namespace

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
    switch (token.field) {
    case L'Y':
        return ZeroFilled(!m_isOld && width == 2 ? time.year % kCentury : time.year, width);
    case L'h':
        if (!m_twelveHours)
            break;
        return ZeroFilled(time.hour == 0 ? kNoon : time.hour > kNoon ? time.hour % kNoon : time.hour, width);
    case L'D':
        // A day of three letters without a month is the day of the year, as it reads.
        if (m_shape.writesDayOfYear)
            return ZeroFilled(DayOfYear(time), width);
        break;
    case L'f':
        return FormatFraction(time.fraction, width);
    case kMarker:
        return FormatMarker(time.hour, token.text);
    }
    return ZeroFilled(static_cast<std::uint32_t>(time.*FindRule(token.field, m_isOld)->integer), width);
}

}  // namespace qo::util::conv
