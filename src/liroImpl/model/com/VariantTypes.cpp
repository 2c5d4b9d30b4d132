/*
 * Decides which VARIANT types go with which element types, and names both for messages. DataTypeOf
 * is the central mapping from a VARIANT's type to an element type; IsVariantOfDataType builds its
 * looser rules on it and VarTypeToDataType hands it out as it is. DataTypeToVarType goes the other
 * way but is no exact inverse, since several types share one target. The name functions look codes
 * up in constant tables and fall back to a number or a fixed text.
 */
#include "liroImpl/model/com/VariantTypes.h"

#include <algorithm>
#include <array>
#include <string>

namespace qo::qar::com {
namespace {

// One row of a name table, for VARTYPEs and element types alike.
template <class Code>
struct Named {
    Code code;
    const wchar_t* name;
};

constexpr Named<VARTYPE> kVarTypeNames[] = {
    {VT_EMPTY, L"VT_EMPTY"},     {VT_NULL, L"VT_NULL"},
    {VT_I2, L"VT_I2"},           {VT_I4, L"VT_I4"},
    {VT_R4, L"VT_R4"},           {VT_R8, L"VT_R8"},
    {VT_CY, L"VT_CY"},           {VT_DATE, L"VT_DATE"},
    {VT_BSTR, L"VT_BSTR"},       {VT_DISPATCH, L"VT_DISPATCH"},
    {VT_ERROR, L"VT_ERROR"},     {VT_BOOL, L"VT_BOOL"},
    {VT_UNKNOWN, L"VT_UNKNOWN"}, {VT_DECIMAL, L"VT_DECIMAL"},
    {VT_I1, L"VT_I1"},           {VT_UI1, L"VT_UI1"},
    {VT_UI2, L"VT_UI2"},         {VT_UI4, L"VT_UI4"},
    {VT_INT, L"VT_INT"},         {VT_UINT, L"VT_UINT"},
    {VT_RECORD, L"VT_RECORD"},   {VT_ARRAY, L"VT_ARRAY"},
};

// Every type by the constant that a script writes for it.
constexpr Named<enumDataType> kDataTypeNames[] = {
    {eNoType, L"eNoType"}, {eI8, L"eI8"},         {eI16, L"eI16"},   {eI32, L"eI32"}, {eI64, L"eI64"},
    {eByte, L"eByte"},     {eU16, L"eU16"},       {eU32, L"eU32"},   {eU64, L"eU64"}, {eR32, L"eR32"},
    {eR64, L"eR64"},       {eString, L"eString"}, {eTime, L"eTime"},
};
// The types that the messages of channels and properties name; they give every other one as its number.
constexpr enumDataType kTypesNamedInMessages[] = {eNoType, eI16, eI32, eI64, eByte, eR32, eR64, eString};

// Gives nullptr for a code without a row, so callers need a fallback of their own.
template <class Code, std::size_t size>
const wchar_t* NameOf(Code code, const Named<Code> (&names)[size]) {
    const auto* found = std::ranges::find(names, code, &Named<Code>::code);
    return found == std::end(names) ? nullptr : found->name;
}

// A code as its 32 bits read unsigned, so that -1 is 4294967295.
StringBase NumberOf(enumDataType type) {
    return StringBase(std::to_wstring(static_cast<std::uint32_t>(type)));
}

// Picks a type wide enough for the values: VT_UI2 goes to eI32 because 65535 exceeds a signed
// short, and VT_UI4 to eR64 because 4294967295 exceeds eI32 but is exact in a double. An object
// counts as eTime unseen; whether it really is a time object shows when it is converted.
enumDataType DataTypeOf(VARTYPE type) noexcept {
    switch (type) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_BSTR:
        return eString;
    case VT_I1:
        return eI8;
    case VT_UI1:
        return eByte;
    case VT_I2:
        return eI16;
    case VT_I4:
    case VT_BOOL:
    case VT_UI2:
    case VT_INT:
    case VT_UINT:
        return eI32;
    case VT_R4:
        return eR32;
    case VT_R8:
    case VT_DECIMAL:
    case VT_UI4:
        return eR64;
    case VT_DATE:
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return eTime;
    default:
        return eNoType;
    }
}

}  // namespace

bool IsVariantOfDataType(enumDataType type, bool& empty, const VARIANT& value) noexcept {
    const VARTYPE varType = BaseVarType(value);
    // Set on every path, so the caller can rely on it after a refusal too.
    empty = varType == VT_EMPTY || varType == VT_NULL;
    if (empty)
        return true;
    // Must come before the general rule: DataTypeOf gives eR64 for a decimal, which would let it
    // through for the integer types.
    if (varType == VT_DECIMAL)
        return type == eR32 || type == eR64 || type == eString || type == eTime;

    const enumDataType ownType = DataTypeOf(varType);
    if (ownType == eNoType)
        return false;
    // Texts and times fit their own type alone. The text "12" is refused for eI32, although the
    // system could convert it.
    if (ownType == eString || ownType == eTime)
        return type == ownType;
    // A number may stand for a text as well, a Boolean may not.
    return type != eNoType && type != eTime && (type != eString || varType != VT_BOOL);
}

// Null and Empty give eString here, and a Boolean gives eI32.
HRESULT VarTypeToDataType(enumDataType& type, const VARIANT& value) noexcept {
    type = DataTypeOf(BaseVarType(value));
    return type == eNoType ? E_FAIL : S_OK;
}

VARTYPE DataTypeToVarType(enumDataType type) noexcept {
    switch (type) {
    case eNoType:
        return VT_EMPTY;
    case eI8:
        return VT_I1;
    case eI16:
        return VT_I2;
    case eI32:
        return VT_I4;
    case eByte:
        return VT_UI1;
    case eU16:
        return VT_UI2;
    case eU32:
        return VT_UI4;
    case eR32:
        return VT_R4;
    // A script receives a 64-bit integer as a double, as ValueToVariant delivers it.
    case eI64:
    case eR64:
        return VT_R8;
    case eString:
        return VT_BSTR;
    case eTime:
        return VT_DISPATCH;
    // An eU64 ends here as VT_NULL.
    default:
        return type == kHostTextType ? VT_BSTR : VT_NULL;
    }
}

bool IsValueDataType(std::int32_t hostType) noexcept {
    // The binary search needs these in ascending order; a code added out of order could be missed.
    // With this list 41 gives false and 42 gives true.
    constexpr std::array kTypesWithoutValue{0, 40, 41, 101, 102, 103, 104};
    return !std::ranges::binary_search(kTypesWithoutValue, hostType);
}

StringBase VarTypeName(const VARIANT& value) {
    // One reference is followed, and a reference to a reference has no name.
    const VARIANT& named = value.vt == (VT_VARIANT | VT_BYREF) && value.pvarVal ? *value.pvarVal : value;
    // The reference flag is dropped, so VT_I4 | VT_BYREF is named VT_I4. A second reference leaves
    // VT_VARIANT, which has no row and becomes "unknown type".
    const wchar_t* name = NameOf(static_cast<VARTYPE>(named.vt & ~VT_BYREF), kVarTypeNames);
    return name ? name : L"unknown type";
}

StringBase DataTypeName(enumDataType type) {
    // Each type in this list also has a row in kDataTypeNames, so the name below is not null. A
    // type added to the list needs a row there.
    const bool isNamed = std::ranges::find(kTypesNamedInMessages, type) != std::end(kTypesNamedInMessages);
    return isNamed ? StringBase(NameOf(type, kDataTypeNames)) : NumberOf(type);
}

StringBase ScriptTypeName(enumDataType type) {
    // The second code for texts is replaced before the lookup, as it has no row of its own and
    // would come out as 24.
    const wchar_t* name = NameOf(type == kHostTextType ? eString : type, kDataTypeNames);
    return name ? StringBase(name) : NumberOf(type);
}

}  // namespace qo::qar::com
