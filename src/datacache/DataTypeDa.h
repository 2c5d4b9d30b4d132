#pragma once

#include <cstdint>
#include <string_view>

#include "datacache/EnumDataType.h"

namespace DataCache {

// The element type of an array that crosses to the host.
enum DataTypeDa : std::uint32_t {
    DT_UNKNOWN = 0,
    DT_BYTE = 1,
    DT_SHORT = 2,
    DT_LONG = 3,
    DT_LONGLONG = 4,
    DT_FLOAT = 5,
    DT_DOUBLE = 6,
    DT_DATE = 7,    // ToTimeDa
    DT_STRING = 8,  // StringBase
    DT_ID = 9,      // IPluginInstanceDa*
    DT_BLOB = 10,   // has no elements that we could handle
    DT_ULONGLONG = 11,
    DT_ULONG = 12,
    DT_USHORT = 13,
    DT_SBYTE = 14,
};

// Throws qo::qar::com::cErrCode::kBadDataType for a number that is no enumDataType.
DataTypeDa ToDataCacheType(enumDataType type);

// In bytes; 0 for DT_UNKNOWN, DT_BLOB and unknown codes.
std::uint32_t ElementSize(DataTypeDa type) noexcept;

// The two are not inverse: the host has no name for DT_ID and the codes from 11 on, and several for others.
const wchar_t* DataTypeName(DataTypeDa type) noexcept;
DataTypeDa DataTypeFromName(std::wstring_view name) noexcept;

// "long_attribute" and the like; empty for a type that the host's attributes can't have.
const wchar_t* AttributeName(DataTypeDa type) noexcept;
DataTypeDa DataTypeFromAttributeName(const wchar_t* name) noexcept;

// The type of the host's sequence entity that carries values of `type`, and that entity's name (empty when
// there is none). The arrays themselves keep their own element type.
DataTypeDa SequenceTypeOf(DataTypeDa type) noexcept;
const wchar_t* SequenceName(DataTypeDa type) noexcept;

}  // namespace DataCache
