#pragma once

#include "base/Variant.h"
#include "liroImpl/model/com/VariantTypes.h"

// What members ask of a VARIANT argument. References are followed.

namespace qo::automation {

inline bool IsOmitted(const VARIANT& argument) noexcept {
    return qar::com::BaseVarType(argument) == VT_ERROR;
}

// The implementation behind an object that the script passes in; null for any other value or object.
template <class Impl>
ComPtr<Impl> Unwrap(const VARIANT& argument) {
    Variant object;
    return SUCCEEDED(object.ConvertFrom(argument, VT_UNKNOWN)) ? Query<Impl>(object.punkVal) : nullptr;
}

}  // namespace qo::automation
