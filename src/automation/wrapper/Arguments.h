#pragma once

#include <string_view>

#include "base/Bstr.h"
#include "base/Variant.h"
#include "liroImpl/model/com/VariantTypes.h"

// What members ask of their arguments. References in a VARIANT are followed.

namespace qo::automation {

// A name or a text of the formatter ends at its first NUL, as it does for the host and for Windows.
// A null text is empty.
inline std::wstring_view NameFrom(BSTR argument) noexcept {
    return argument ? argument : L"";
}

// A path is taken whole, so that one that holds a NUL can be refused: Windows would open another file.
inline std::wstring_view PathFrom(BSTR argument) noexcept {
    return ViewOf(argument);
}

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
