#pragma once

#include <cstdint>

#include "datacache/ToTimeDa.h"

namespace qo::util::conv {

// A time as a text gives it: what the text leaves out is 0, and fields beyond their calendar carry.
struct TimeFields {
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
    double fraction = 0;  // of a second, below 1
    // False where the text gives no time; the other fields then mean nothing. Ask GaveTime.
    bool isTime = true;

    bool operator==(const TimeFields&) const = default;
};

}  // namespace qo::util::conv

// What a reader of times makes of a read.
namespace qo::util::file {

// Whether a read gave a time. Every reader of times asks this, and only this: where it is false, the reader
// gives no value.
constexpr bool GaveTime(const conv::TimeFields& read) noexcept {
    return read.isTime;
}

// A record without year and month is a span. Where there is no time, this gives the value that stands for
// none.
inline DataCache::ToTimeDa ToTime(const conv::TimeFields& fields) noexcept {
    DataCache::ToTimeDa time;
    if (!GaveTime(fields))
        return time;
    time.SetFields(static_cast<std::uint32_t>(fields.year), static_cast<std::uint32_t>(fields.month),
                   static_cast<std::uint32_t>(fields.day), static_cast<std::uint32_t>(fields.hour),
                   static_cast<std::uint32_t>(fields.minute), fields.second, fields.fraction);
    return time;
}

}  // namespace qo::util::file
