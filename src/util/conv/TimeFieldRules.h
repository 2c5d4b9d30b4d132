#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

#include "datacache/Calendar.h"
#include "util/file/TimeFields.h"

// The letters of a time pattern, which the parse and the formatting of TimeFormatImp share.
namespace qo::util::conv {

// What a letter of a pattern stands for.
struct FieldRule {
    wchar_t letter;
    std::int32_t TimeFields::*integer;  // null for the fraction and the marker
    // Where the number lies in a text that gives a date.
    std::int32_t smallest;
    std::int32_t largest;
    // The digits that the field has at the most, unless its token has more letters; 0 for any count.
    std::size_t mostDigits;
};

inline constexpr wchar_t kMarker = L'p';
// Blanks around a text are passed over, and so they are around a pattern.
inline constexpr std::wstring_view kBlanks = L" \t\r\n";
inline constexpr std::int32_t kLargestField = INT16_MAX;  // a time keeps its calendar fields in 16 bits
using DataCache::kHoursPerDay;
using DataCache::kMinutesPerHour;
using DataCache::kMonths;
using DataCache::kMostDays;
using DataCache::kSecondsPerMinute;
inline constexpr std::size_t kYearDigits = 4;
inline constexpr std::size_t kFieldDigits = 2;  // of every other calendar field
// In the order of the letters that SetPatternWithLetters is given (see ITimeFormat), which indexes the table
// by position, as kOldFieldCount does.
inline constexpr FieldRule kFieldRules[] = {
    {L'Y', &TimeFields::year, 0, kLargestField, kYearDigits},
    {L'M', &TimeFields::month, 1, kMonths, kFieldDigits},
    {L'D', &TimeFields::day, 1, kMostDays, kFieldDigits},
    {L'h', &TimeFields::hour, 0, kHoursPerDay - 1, kFieldDigits},
    {L'm', &TimeFields::minute, 0, kMinutesPerHour - 1, kFieldDigits},
    {L's', &TimeFields::second, 0, kSecondsPerMinute - 1, kFieldDigits},
    {L'f', nullptr, 0, 0, 0},
    {kMarker, nullptr, 0, 0, 0},
    {L'P', nullptr, 0, 0, 0},
};
static_assert(std::ranges::equal(kFieldRules, std::wstring_view(L"YMDhmsfpP"), {}, &FieldRule::letter));
// The format of plug-in versions up to 1.3 knows the letters up to 'f'.
inline constexpr std::size_t kOldFieldCount = 7;
static_assert(kFieldRules[kOldFieldCount - 1].letter == L'f');
inline constexpr std::int32_t kNoon = 12;
inline constexpr std::int32_t kCentury = 100;

// The rule of a letter; null for a literal, and for the letters that the format of plug-in versions up to 1.3
// does not know.
constexpr const FieldRule* FindRule(wchar_t letter, bool isOld) {
    const auto rules = std::span(kFieldRules).first(isOld ? kOldFieldCount : std::size(kFieldRules));
    const auto found = std::ranges::find(rules, letter, &FieldRule::letter);
    return found == rules.end() ? nullptr : &*found;
}

}  // namespace qo::util::conv
