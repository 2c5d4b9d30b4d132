#pragma once

#include <cstdint>

#include "base/StringBase.h"
#include "base/WinApi.h"
#include "datacache/EnumDataType.h"

// Which VARIANTs go with which element types. References are followed everywhere.
namespace qo::qar::com {

// A second code that other stores use for texts.
inline constexpr enumDataType kHostTextType{24};

// A script's variable arrives as a reference to a VARIANT; this is the VARIANT at the end of such a chain. It
// may still be a typed reference, such as VT_I4 | VT_BYREF.
inline const VARIANT& FollowVariant(const VARIANT& value) noexcept {
    const VARIANT* target = &value;
    while (target->vt == (VT_VARIANT | VT_BYREF) && target->pvarVal)
        target = target->pvarVal;
    return *target;
}

// The type of the value that the VARIANT holds or refers to.
inline VARTYPE BaseVarType(const VARIANT& value) noexcept {
    return static_cast<VARTYPE>(FollowVariant(value).vt & ~VT_BYREF);
}

// Whether the value may be stored as that type. Null and Empty always may, and only they set `empty`.
bool IsVariantOfDataType(enumDataType type, bool& empty, const VARIANT& value) noexcept;

// The type under which an untyped value reaches the host; eNoType and E_FAIL when there is none.
HRESULT VarTypeToDataType(enumDataType& type, const VARIANT& value) noexcept;

// VT_NULL for a type whose values a script cannot receive.
VARTYPE DataTypeToVarType(enumDataType type) noexcept;

// False for the host's type codes that stand for no single value.
bool IsValueDataType(std::int32_t hostType) noexcept;

// Names for error messages. DataTypeName names eNoType, eI16, eI32, eI64, eByte, eR32, eR64 and eString, and
// gives every other code, eI8, the unsigned types and eTime among them, as its unsigned number, as the
// messages of channels and properties show them. ScriptTypeName names every type as a script writes it, the
// host's second code for texts as eString.
StringBase VarTypeName(const VARIANT& value);
StringBase DataTypeName(enumDataType type);
StringBase ScriptTypeName(enumDataType type);

}  // namespace qo::qar::com
