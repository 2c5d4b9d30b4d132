#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <type_traits>

#include "base/StringCompare.h"
#include "util/conv/TimeFieldRules.h"
#include "util/conv/TimeFormatImp.h"

// The rules by which the numbers that a text gives under a pattern make a time, or none. Only the reading of
// TimeFormatImp includes this.
namespace qo::util::conv {

inline constexpr std::uint32_t kNanosecondsPerSecond = 1'000'000'000;
inline constexpr std::size_t kNanosecondDigits = 9;
inline constexpr std::int32_t kFirstYearOf1900s = 60;
inline constexpr std::int32_t kDaysOfLeapYear = 366;
// A leap second ends a minute 59 in every zone but those offset by half or three quarters of an hour.
inline constexpr std::int32_t kLeapSecondMinutes[] = {59, 29, 44};

// A character of a text as a wide one; a byte counts as unsigned.
template <class Char>
constexpr wchar_t At(std::basic_string_view<Char> text, std::size_t index) {
    return static_cast<std::make_unsigned_t<Char>>(text[index]);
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

inline constexpr TimeFields kNoTime{.isTime = false};

// A bit for each rule, by its place in kFieldRules.
constexpr std::uint32_t BitOf(const FieldRule& rule) {
    return 1U << (&rule - kFieldRules);
}

inline constexpr std::uint32_t kMonthBit = BitOf(*FindRule(L'M', false));
inline constexpr std::uint32_t kDateBits = BitOf(*FindRule(L'Y', false)) | kMonthBit;
inline constexpr std::uint32_t kHourBit = BitOf(*FindRule(L'h', false));
inline constexpr std::uint32_t kFractionBit = BitOf(*FindRule(L'f', false));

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
        m_marker = pkl::FoldAscii(letter);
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
        // A record of year 0 and month 0 is a span, so a date in year 0 that leaves out its month names
        // January, which the month counts as.
        if ((m_given & kDateBits) != 0 && m_time.year == 0 && m_time.month == 0)
            m_time.month = 1;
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

    // A fraction left out at the end is no lost separator. A text that gives its fraction and still lacks a
    // field left that one out before the am/pm marker: "75 pm 30.5" under "mm:hh pp ss.f" gives no hour, so
    // its minute is no elapsed time's.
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

}  // namespace qo::util::conv
