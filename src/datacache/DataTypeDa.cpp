#include "datacache/DataTypeDa.h"

#include <array>
#include <utility>

#include "datacache/ElementTypes.h"
#include "datacache/ErrCode.h"

namespace DataCache {
namespace {

struct TypeNames {
    DataTypeDa type;
    const wchar_t* name;
    const wchar_t* attribute = L"";
    const wchar_t* sequence = L"";
};

constexpr std::array<TypeNames, 10> kTypeNames{{
    {DT_UNKNOWN, L"DT_UNKNOWN"},
    {DT_BYTE, L"DT_BYTE", L"byte_attribute", L"byte_sequence"},
    {DT_SHORT, L"DT_SHORT", L"short_attribute", L"short_sequence"},
    {DT_LONG, L"DT_LONG", L"long_attribute", L"long_sequence"},
    {DT_LONGLONG, L"DT_LONGLONG"},
    {DT_FLOAT, L"DT_FLOAT", L"float_attribute", L"float_sequence"},
    {DT_DOUBLE, L"DT_DOUBLE", L"double_attribute", L"double_sequence"},
    {DT_DATE, L"DT_DATE", L"time_attribute", L"time_sequence"},
    {DT_STRING, L"DT_STRING", L"string_attribute", L"string_sequence"},
    {DT_BLOB, L"DT_BLOB"},
}};

// Names that are read but never written.
constexpr std::pair<std::wstring_view, DataTypeDa> kOtherNames[] = {
    {L"DT_BYTESTR", DT_BYTE},    {L"DT_BOOLEAN", DT_SHORT}, {L"DT_COMPLEX", DT_FLOAT},
    {L"DT_DCOMPLEX", DT_DOUBLE}, {L"DT_ID", DT_ID},
};

constexpr std::pair<enumDataType, DataTypeDa> kScriptTypes[] = {
    {eNoType, DT_UNKNOWN}, {eI8, DT_SBYTE},      {eI16, DT_SHORT}, {eI32, DT_LONG},      {eI64, DT_LONGLONG},
    {eByte, DT_BYTE},      {eU16, DT_USHORT},    {eU32, DT_ULONG}, {eU64, DT_ULONGLONG}, {eR32, DT_FLOAT},
    {eR64, DT_DOUBLE},     {eString, DT_STRING}, {eTime, DT_DATE},
};

const TypeNames& NamesOf(DataTypeDa type) noexcept {
    for (const TypeNames& names : kTypeNames) {
        if (names.type == type)
            return names;
    }
    return kTypeNames.front();
}

}  // namespace

DataTypeDa ToDataCacheType(enumDataType type) {
    for (const auto& [scriptType, code] : kScriptTypes) {
        if (scriptType == type)
            return code;
    }
    throw qo::qar::com::cErrCode::kBadDataType;
}

std::uint32_t ElementSize(DataTypeDa type) noexcept {
    std::uint32_t size = 0;
    // NOLINTNEXTLINE(bugprone-sizeof-expression): the elements of DT_ID are pointers.
    VisitElementType(type, [&]<class T>(std::type_identity<T>) { size = sizeof(T); });
    return size;
}

const wchar_t* DataTypeName(DataTypeDa type) noexcept {
    return NamesOf(type).name;
}

DataTypeDa DataTypeFromName(std::wstring_view name) noexcept {
    for (const TypeNames& names : kTypeNames) {
        if (names.name == name)
            return names.type;
    }
    for (const auto& [otherName, type] : kOtherNames) {
        if (otherName == name)
            return type;
    }
    return DT_UNKNOWN;
}

const wchar_t* AttributeName(DataTypeDa type) noexcept {
    return NamesOf(type).attribute;
}

DataTypeDa DataTypeFromAttributeName(const wchar_t* name) noexcept {
    for (const TypeNames& names : kTypeNames) {
        if (name && std::wstring_view(name) == names.attribute)
            return names.type;
    }
    return DT_UNKNOWN;
}

DataTypeDa SequenceTypeOf(DataTypeDa type) noexcept {
    switch (type) {
    case DT_LONGLONG:
    case DT_ULONGLONG:
    case DT_ULONG:
    case DT_USHORT:
        return DT_DOUBLE;
    case DT_SBYTE:
        return DT_SHORT;
    default:
        return type;
    }
}

const wchar_t* SequenceName(DataTypeDa type) noexcept {
    return NamesOf(SequenceTypeOf(type)).sequence;
}

}  // namespace DataCache
