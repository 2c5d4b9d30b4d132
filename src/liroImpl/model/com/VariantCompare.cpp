#include "liroImpl/model/com/VariantCompare.h"

#include <optional>

#include "base/Variant.h"
#include "liroImpl/model/com/VariantConversion.h"
#include "liroImpl/model/com/VariantTypes.h"

namespace qo::qar::com {
namespace {

using DataCache::DateTimeFields;

bool IsEmpty(const VARIANT& value) {
    const VARTYPE type = BaseVarType(value);
    return type == VT_EMPTY || type == VT_NULL;
}

// Only a date and a time object are times here; another object, even one that holds a time, is none.
std::optional<DateTimeFields> TimeIn(const VARIANT& value) {
    const VARTYPE type = BaseVarType(value);
    DataCache::ToTimeDa time;
    if ((type != VT_DATE && type != VT_DISPATCH) || FAILED(VariantToTime(time, value)))
        return std::nullopt;
    return time.GetDateTime();
}

// By their fields, so that times which a script cannot tell apart are equal.
HRESULT CompareTimes(const DateTimeFields& a, const DateTimeFields& b) {
    using Fields = DateTimeFields;
    for (const auto field :
         {&Fields::year, &Fields::month, &Fields::day, &Fields::hour, &Fields::minute, &Fields::second,
          &Fields::millisecond, &Fields::microsecond, &Fields::nanosecond}) {
        if (a.*field != b.*field)
            return CompareShort(a.*field, b.*field);
    }
    return VARCMP_EQ;
}

}  // namespace

HRESULT CompareShort(std::int16_t a, std::int16_t b) noexcept {
    if (a == b)
        return VARCMP_EQ;
    return a < b ? VARCMP_LT : VARCMP_GT;
}

HRESULT CompareVariants(const VARIANT& a, const VARIANT& b) {
    if (IsEmpty(a) || IsEmpty(b))
        return CompareShort(IsEmpty(a), IsEmpty(b));

    const auto timeA = TimeIn(a);
    const auto timeB = TimeIn(b);
    if (timeA && timeB)
        return CompareTimes(*timeA, *timeB);
    if (timeA || timeB)
        return timeA ? VARCMP_GT : VARCMP_LT;

    Variant left;
    Variant right;
    if (FAILED(left.CopyFrom(FollowVariant(a))) || FAILED(right.CopyFrom(FollowVariant(b))))
        return E_OUTOFMEMORY;
    return VarCmp(&left, &right, GetUserDefaultLCID(), NORM_IGNORECASE);
}

}  // namespace qo::qar::com
