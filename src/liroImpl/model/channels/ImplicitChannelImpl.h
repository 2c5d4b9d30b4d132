#pragma once

#include <cstdint>
#include <string_view>

#include "base/ComPtr.h"
#include "liroImpl/model/IChannelImpl.h"

namespace qo::qar::liroImpl {

// Throws com::cErrCode::kBadDataType for a type other than eI16, eI32, eI64, eR32 and eR64, and for a start
// or increment that the type cannot hold.
ComPtr<IImplicitChannelImpl> CreateImplicitChannel(std::wstring_view name, const VARIANT& start,
                                                   const VARIANT& increment, enumDataType type,
                                                   std::uint64_t length, IChannelGroupImpl* group,
                                                   double version);

}  // namespace qo::qar::liroImpl
