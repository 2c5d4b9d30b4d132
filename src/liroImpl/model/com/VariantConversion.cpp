/*
 * Converts script VARIANTs to C++ values and back, and reads and writes the texts of template
 * parameters. A number coming in goes through ToNumber, which tries a plain cast before it asks
 * the system; a number going out goes through FromNumber, which sets the type tag and copies the
 * raw bytes. VariantToTaggedValue has the type checked first and then picks the conversion by
 * element type. Times pass through the time object functions. Nothing is shared between calls:
 * results leave through out parameters, and the outcome is the HRESULT.
 */
#include "liroImpl/model/com/VariantConversion.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "base/Trim.h"
#include "base/Variant.h"
#include "datacache/ToValuesDa.h"
#include "liroImpl/model/com/ElementType.h"
#include "liroImpl/model/com/Guarded.h"
#include "liroImpl/model/com/TimeVariant.h"
#include "liroImpl/model/com/VariantTypes.h"
#include "util/file/INumericFormat.h"

namespace qo::qar::com {
namespace {

// Under the default flag a Boolean becomes the user's own word for true or false. The cast is
// there because the system call takes a non-const source, which it reads but does not change as
// long as the destination is another VARIANT.
HRESULT ChangeType(Variant& result, const VARIANT& value, VARTYPE type, USHORT flags = VARIANT_LOCALBOOL) {
    return VariantChangeType(result.Put(), const_cast<VARIANT*>(&FollowVariant(value)), flags, type);
}

// A script's loop over values mostly brings numbers that T holds as they are. They need no system call.
template <class T>
bool TakeDirectly(T& result, const VARIANT& value) {
    // The casts below must not lose range. A VT_I2 of 300 is therefore not taken for an unsigned
    // byte, nor a VT_I4 of 40000 for an int16; both go to the system call, which reports the
    // overflow.
    constexpr bool kIsReal = std::is_floating_point_v<T>;
    // The tags are compared whole, so a typed reference such as VT_I4 | VT_BYREF matches no branch
    // and takes the system call. A VT_R8 is held to FLT_MAX so that narrowing it to a float cannot
    // overflow, and NaN fails that comparison too.
    if (value.vt == VT_I2 && (kIsReal || std::is_signed_v<T>))
        result = static_cast<T>(value.iVal);
    else if (value.vt == VT_I4 && (kIsReal || std::is_same_v<T, std::int32_t>))
        result = static_cast<T>(value.lVal);
    else if (value.vt == VT_R4 && kIsReal)
        result = static_cast<T>(value.fltVal);
    else if (value.vt == VT_R8 && kIsReal && std::abs(value.dblVal) <= FLT_MAX)
        result = static_cast<T>(value.dblVal);
    else
        return false;
    return true;
}

// The VARTYPE must be the one whose member in the VARIANT has T's size and format, because the
// converted bytes are copied without a look at the tag.
template <class T>
HRESULT ToNumber(T& result, const VARIANT& value, VARTYPE type) {
    if (TakeDirectly(result, FollowVariant(value)))
        return S_OK;
    // Cleared before the system call, so that a failed conversion leaves 0 and not the caller's
    // old value.
    result = 0;
    Variant converted;
    const HRESULT outcome = ChangeType(converted, value, type);
    // The members of the union start at the same address, so copying sizeof(T) bytes from llVal
    // reads bVal, iVal, lVal, fltVal or dblVal, whichever the type has filled.
    if (SUCCEEDED(outcome))
        std::memcpy(&result, &converted.llVal, sizeof result);
    return outcome;
}

// The reverse of ToNumber's copy, with the same demand that T and the VARTYPE agree. The VARIANT
// is zeroed first, so the bytes behind a short value are 0. What it held before is not released;
// the caller must have cleared it.
template <class T>
HRESULT FromNumber(VARIANT* result, T value, VARTYPE type) {
    *result = VARIANT{};
    result->vt = type;
    std::memcpy(&result->llVal, &value, sizeof value);
    return S_OK;
}

StringBase RealToDisplayText(double value) {
    // Seventeen significant digits already tell any two doubles apart. Asking for 40 can bring out
    // digits of the binary value that a shorter text would round away, as with 0.1. The buffer has
    // to stay larger than this count.
    constexpr int kDigits = 40;
    std::array<char, 200> text{};
    _gcvt_s(text.data(), text.size(), value, kDigits);
    return StringBase(text.data());
}

// A number in a template parameter reads as a data file's number does, and stands alone: blanks and line ends
// around it are all that may be there.
std::wstring WithoutBlanks(std::wstring_view text) {
    // The copy also supplies the terminating null that the parsers need, since a view need not
    // have one.
    return std::wstring(Trim(text, L" \t\r\n"));
}

// Whether a number of the delimited forms of the numeric format took the whole text.
bool IsWhole(const std::wstring& number, const wchar_t* end) {
    // An empty text is refused on its own, because there the end equals the start and would pass
    // as whole. For "12a" the parser stops at the "a", one short of the end.
    return !number.empty() && end == number.c_str() + number.size();
}

// Parses the same text twice, as an integer and as a double, and accepts it when both agree.
HRESULT TextToInteger(std::wstring_view text, VARIANT* result) {
    const std::wstring number = WithoutBlanks(text);
    const wchar_t* end = nullptr;
    const auto format = util::conv::CreateNumericFormat();
    // Saturates far beyond 32 bits, so a number too large for them stays too large.
    const std::int64_t value = format->ToInt64(number.c_str(), &end);
    if (!IsWhole(number, end))
        return E_INVALIDARG;
    // Checked before the comparison with the double, so 5000000000 gives DISP_E_OVERFLOW. Behind
    // this check the value fits 32 bits, which a double holds exactly, so the comparison is exact
    // and the final cast loses nothing.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return DISP_E_OVERFLOW;
    // A number with an exponent is wholly an integer only where it is one: 1e3, but not 5.7e0, as not 5.7.
    if (format->ToDouble(number.c_str(), nullptr) != static_cast<double>(value))
        return E_INVALIDARG;
    return ValueToVariant(result, static_cast<std::int32_t>(value));
}

// A text that is wholly a number but comes out infinite or NaN succeeds and gives Null; a text
// that is not wholly a number is E_INVALIDARG.
HRESULT TextToReal(std::wstring_view text, VARIANT* result) {
    const std::wstring number = WithoutBlanks(text);
    const wchar_t* end = nullptr;
    const double value = util::conv::CreateNumericFormat()->ToDouble(number.c_str(), &end);
    if (!IsWhole(number, end))
        return E_INVALIDARG;
    *result = (std::isfinite(value) ? Variant(value) : Variant::Null()).Detach();
    return S_OK;
}

}  // namespace

HRESULT VariantToUInt8(std::uint8_t& result, const VARIANT& value) noexcept {
    return ToNumber(result, value, VT_UI1);
}

HRESULT VariantToInt16(std::int16_t& result, const VARIANT& value) noexcept {
    return ToNumber(result, value, VT_I2);
}

HRESULT VariantToInt32(std::int32_t& result, const VARIANT& value) noexcept {
    return ToNumber(result, value, VT_I4);
}

// Since the value passes through a double, integers beyond 2^53 may be rounded: the text
// "9007199254740993" arrives as 9007199254740992.
HRESULT VariantToInt64(std::int64_t& result, const VARIANT& value) noexcept {
    constexpr double kLimit = 0x1p63;
    result = 0;
    double real = 0;
    if (const HRESULT outcome = VariantToDouble(real, value); FAILED(outcome))
        return outcome;
    // The upper bound is exclusive because 2^63 itself is one more than an int64 holds, while
    // -2^63 just fits. Written as a negation so that NaN, which fails both comparisons, is refused
    // before the cast, whose result would be undefined.
    if (!(real >= -kLimit && real < kLimit))
        return DISP_E_OVERFLOW;
    result = static_cast<std::int64_t>(real);
    return S_OK;
}

// A double within FLT_MAX is rounded to the nearest float by the direct cast; 1e39 reaches the
// system call and overflows.
HRESULT VariantToFloat(float& result, const VARIANT& value) noexcept {
    return ToNumber(result, value, VT_R4);
}

HRESULT VariantToDouble(double& result, const VARIANT& value) noexcept {
    return ToNumber(result, value, VT_R8);
}

HRESULT VariantToString(StringBase& result, const VARIANT& value) {
    // A text held directly needs no conversion. A reference to a BSTR has a different tag and
    // takes the system call below.
    if (const VARIANT& source = FollowVariant(value); source.vt == VT_BSTR)
        return CopyText(ViewOf(source.bstrVal), result);
    Variant converted;
    const HRESULT outcome = ChangeType(converted, value, VT_BSTR);
    // Assigned on failure too, so the caller never keeps an old text. Null fails here, while Empty
    // converts to an empty text.
    result = ViewOf(SUCCEEDED(outcome) ? converted.bstrVal : nullptr);
    return outcome;
}

HRESULT VariantToInt8(std::int8_t&, const VARIANT&) noexcept {
    return E_FAIL;
}

// The date or object may sit in the VARIANT or behind a typed reference, so both forms are read.
HRESULT VariantToTime(DataCache::ToTimeDa& result, const VARIANT& value) noexcept {
    const VARIANT& source = FollowVariant(value);
    const bool isReference = (source.vt & VT_BYREF) != 0;
    const VARTYPE type = BaseVarType(source);
    if (type == VT_DATE) {
        result.SetOleDate(isReference ? *source.pdate : source.date);
        return S_OK;
    }
    ComPtr<IQarTimeIntern> intern;
    // IDispatch derives from IUnknown and the pointers share one place in the union, so punkVal
    // and ppunkVal serve both types. A null object is refused by QueryTimeIntern and ends as a
    // type mismatch as well.
    if ((type != VT_DISPATCH && type != VT_UNKNOWN) ||
        FAILED(QueryTimeIntern(isReference ? *source.ppunkVal : source.punkVal, intern.Put())))
        return DISP_E_TYPEMISMATCH;
    result = *intern->GetTime();
    return S_OK;
}

HRESULT ValueToVariant(VARIANT* result, std::int8_t value) noexcept {
    return FromNumber(result, value, VT_I1);
}

HRESULT ValueToVariant(VARIANT* result, std::int16_t value) noexcept {
    return FromNumber(result, value, VT_I2);
}

HRESULT ValueToVariant(VARIANT* result, std::int32_t value) noexcept {
    return FromNumber(result, value, VT_I4);
}

// Exact up to 2^53 in magnitude; larger integers may be rounded to the nearest double.
HRESULT ValueToVariant(VARIANT* result, std::int64_t value) noexcept {
    return FromNumber(result, static_cast<double>(value), VT_R8);
}

HRESULT ValueToVariant(VARIANT* result, std::uint8_t value) noexcept {
    return FromNumber(result, value, VT_UI1);
}

HRESULT ValueToVariant(VARIANT* result, std::uint16_t value) noexcept {
    return FromNumber(result, value, VT_UI2);
}

HRESULT ValueToVariant(VARIANT* result, std::uint32_t value) noexcept {
    return FromNumber(result, value, VT_UI4);
}

HRESULT ValueToVariant(VARIANT* result, float value) noexcept {
    return FromNumber(result, value, VT_R4);
}

HRESULT ValueToVariant(VARIANT* result, double value) noexcept {
    return FromNumber(result, value, VT_R8);
}

HRESULT ValueToVariant(VARIANT* result, std::wstring_view value) noexcept {
    *result = VARIANT{};
    // Building the text may throw, and an exception that left this noexcept function would end the
    // process. The VARIANT was made Empty beforehand, so a failure leaves it so.
    return Guarded([&] {
        *result = Variant(value).Detach();
        return S_OK;
    });
}

HRESULT ValueToVariant(VARIANT* result, const DataCache::ToTimeDa& value) noexcept {
    ComPtr<IDispatch> object;
    const HRESULT outcome = CreateTimeObject(value, object.Put());
    *result = (FAILED(outcome) ? Variant() : Variant(std::move(object))).Detach();
    return outcome;
}

HRESULT VariantToTaggedValue(DataCache::ToValuesDa& result, bool& empty, const VARIANT& value,
                             enumDataType type) {
    // Checks the kind of value, not its range: a VT_I4 of 70000 passes for eI16 and fails later in
    // the conversion. Here `empty` is written even when the value is refused.
    if (!IsVariantOfDataType(type, empty, value))
        return E_FAIL;
    // The host has no attribute of signed bytes.
    if (type == eI8)
        type = eI16;
    // Comes before the element type check, so Null and Empty are accepted for a type that has no
    // element type.
    if (empty) {
        result.SetValues(DataCache::ToDataCacheType(type), nullptr, 0);
        return S_OK;
    }
    if (!IsElementType(type))
        return E_FAIL;
    return VisitElementType(type, [&]<class T>(std::type_identity<T>) {
        T converted{};
        const HRESULT outcome = VariantToValue(converted, value);
        // Stored after success alone, which keeps the array unchanged on failure.
        if (SUCCEEDED(outcome))
            result.SetValue(converted);
        return outcome;
    });
}

// Without flags a Boolean becomes "-1" or "0", where VariantToString gives a word.
HRESULT VariantToText(StringBase& text, const VARIANT& value) {
    Variant converted;
    const HRESULT outcome = ChangeType(converted, value, VT_BSTR, 0);
    return FAILED(outcome) ? outcome : CopyText(ViewOf(converted.bstrVal), text);
}

HRESULT VariantToDisplayText(const VARIANT& value, StringBase& text) {
    Variant held;
    if (const HRESULT outcome = held.CopyFrom(FollowVariant(value)); FAILED(outcome))
        return outcome;
    switch (held.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return CopyText(L"", text);
    case VT_I4:
        return CopyText(std::to_wstring(held.lVal), text);
    case VT_R8:
        return CopyText(RealToDisplayText(held.dblVal), text);
    case VT_BSTR:
        return CopyText(ViewOf(held.bstrVal), text);
    case VT_BOOL:
        return CopyText(held.boolVal ? L"true" : L"false", text);
    // Dates and time objects are written here; TimeVariantToText answers E_NOTIMPL for the rest, a
    // VT_I2 or VT_R4 among them.
    default:
        return TimeVariantToText(held, text);
    }
}

// For Empty and Null the text is ignored, whatever it holds.
HRESULT TextToVariant(VARTYPE requested, std::wstring_view text, VARIANT* result) {
    switch (requested) {
    case VT_EMPTY:
    case VT_NULL:
        *result = (requested == VT_NULL ? Variant::Null() : Variant()).Detach();
        return S_OK;
    case VT_I4:
        return TextToInteger(text, result);
    case VT_R8:
        return TextToReal(text, result);
    case VT_DATE:
    case VT_DISPATCH:
        return CompactTextToTimeVariant(text, result);
    case VT_BSTR:
        return ValueToVariant(result, text);
    case VT_BOOL:
        if (const HRESULT outcome = ValueToVariant(result, text); FAILED(outcome))
            return outcome;
        // Converts in place: the text just stored is both source and destination, and the system
        // frees it once the Boolean replaces it.
        return FAILED(VariantChangeType(result, result, VARIANT_ALPHABOOL, VT_BOOL)) ? E_INVALIDARG : S_OK;
    default:
        return E_NOTIMPL;
    }
}

}  // namespace qo::qar::com
