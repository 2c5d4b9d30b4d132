#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "base/StringBase.h"
#include "base/WinApi.h"
#include "datacache/EnumDataType.h"
#include "datacache/ToTimeDa.h"

namespace DataCache {
class ToValuesDa;
}

// Between the script's VARIANTs and values. References are followed, and an out VARIANT is overwritten
// without being cleared.
namespace qo::qar::com {

// The system's conversions under the user's locale. On failure the result is 0 or the empty text.
HRESULT VariantToUInt8(std::uint8_t& result, const VARIANT& value) noexcept;
HRESULT VariantToInt16(std::int16_t& result, const VARIANT& value) noexcept;
HRESULT VariantToInt32(std::int32_t& result, const VARIANT& value) noexcept;
// By way of a double, cut toward zero. DISP_E_OVERFLOW for NaN and beyond the range.
HRESULT VariantToInt64(std::int64_t& result, const VARIANT& value) noexcept;
HRESULT VariantToFloat(float& result, const VARIANT& value) noexcept;
HRESULT VariantToDouble(double& result, const VARIANT& value) noexcept;
HRESULT VariantToString(StringBase& result, const VARIANT& value);
// Always E_FAIL: no channel that a script fills has this type.
HRESULT VariantToInt8(std::int8_t& result, const VARIANT& value) noexcept;
// From a date or one of our time objects, else DISP_E_TYPEMISMATCH with the result untouched.
HRESULT VariantToTime(DataCache::ToTimeDa& result, const VARIANT& value) noexcept;

// The one of the above that serves T.
template <class T>
HRESULT VariantToValue(T& result, const VARIANT& value) {
    if constexpr (std::is_same_v<T, std::uint8_t>)
        return VariantToUInt8(result, value);
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return VariantToInt16(result, value);
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return VariantToInt32(result, value);
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return VariantToInt64(result, value);
    else if constexpr (std::is_same_v<T, float>)
        return VariantToFloat(result, value);
    else if constexpr (std::is_same_v<T, double>)
        return VariantToDouble(result, value);
    else if constexpr (std::is_same_v<T, StringBase>)
        return VariantToString(result, value);
    else if constexpr (std::is_same_v<T, DataCache::ToTimeDa>)
        return VariantToTime(result, value);
    else
        return E_FAIL;
}

// A value as the script receives it: an int64 as a double, a time as a time object. On failure it is Empty.
HRESULT ValueToVariant(VARIANT* result, std::int8_t value) noexcept;
HRESULT ValueToVariant(VARIANT* result, std::int16_t value) noexcept;
HRESULT ValueToVariant(VARIANT* result, std::int32_t value) noexcept;
HRESULT ValueToVariant(VARIANT* result, std::int64_t value) noexcept;
HRESULT ValueToVariant(VARIANT* result, std::uint8_t value) noexcept;
HRESULT ValueToVariant(VARIANT* result, std::uint16_t value) noexcept;
HRESULT ValueToVariant(VARIANT* result, std::uint32_t value) noexcept;
HRESULT ValueToVariant(VARIANT* result, float value) noexcept;
HRESULT ValueToVariant(VARIANT* result, double value) noexcept;
HRESULT ValueToVariant(VARIANT* result, std::wstring_view value) noexcept;
HRESULT ValueToVariant(VARIANT* result, const DataCache::ToTimeDa& value) noexcept;

// A property's value for the host: an array of one value, or of none for Null and Empty. An eI8 travels as a
// short. E_FAIL for a value that the type refuses; on any failure the array stays as it was.
HRESULT VariantToTaggedValue(DataCache::ToValuesDa& result, bool& empty, const VARIANT& value,
                             enumDataType type);

// The text that the user's locale gives. On failure the text stays as it was.
HRESULT VariantToText(StringBase& text, const VARIANT& value);

// A text that is the same in every locale; E_NOTIMPL for types that no template parameter has.
HRESULT VariantToDisplayText(const VARIANT& value, StringBase& text);

// Reads a template parameter, whatever the user's locale. A date becomes a time object. A number may have
// blanks around it; a text that is not wholly a value of the type fails, and so does an integer beyond 32
// bits and an empty number or date.
HRESULT TextToVariant(VARTYPE requested, std::wstring_view text, VARIANT* result);

}  // namespace qo::qar::com
