#pragma once

#include <cstdint>

#include "base/WinApi.h"
#include "datacache/EnumDataType.h"
#include "hostapi/store/IColumn.h"
#include "hostapi/store/IInstance.h"

// The values of another store as the script receives them. An invalid value, NaN, an infinity and the host's
// texts for a missing value are Null. A type that scripts cannot receive is DISP_E_TYPEMISMATCH, and so is a
// failure of the host, which leaves Null.
namespace qo::qar::com {

HRESULT HostValueToVariant(VARIANT* result, IAttributeValues& values, enumDataType type, std::int32_t index);

// E_INVALIDARG beyond the end of the block.
HRESULT HostArrayValueToVariant(VARIANT* result, IValueBlock& block, std::uint64_t index);

}  // namespace qo::qar::com
