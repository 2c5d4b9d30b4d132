#pragma once

#include <cstdint>
#include <string_view>

#include "base/StringBase.h"
#include "liroImpl/model/com/IQarTimeIntern.h"

// Times into and out of the script's time objects.
namespace qo::qar::com {

// A new time object. E_INVALIDARG when a field other than the year is negative.
HRESULT CheckCreateTimeArguments(const DataCache::DateTimeFields& fields, IDispatch** object) noexcept;

// DISP_E_TYPEMISMATCH for an object that is no time object of ours.
HRESULT QueryTimeIntern(IUnknown* object, IQarTimeIntern** intern) noexcept;

// Throws cErrCode::kBadDataType for null and for any other object.
void TimeFromObject(DataCache::ToTimeDa& time, IUnknown* object);

// Between a time object (or a date) and "YYYYMMDDhhmmss" with nine digits of fraction. A text may stop behind
// any whole field, or within the fraction; E_INVALIDARG for one that is not wholly such digits, or whose
// fields the calendar does not hold (a month of 13, 31 April, an hour of 24).
HRESULT CompactTextToTimeVariant(std::wstring_view text, VARIANT* result);
HRESULT TimeVariantToText(const VARIANT& value, StringBase& text);

double SecondsFromSubseconds(std::uint32_t millisecond, std::uint32_t microsecond,
                             std::uint32_t nanosecond) noexcept;

}  // namespace qo::qar::com
