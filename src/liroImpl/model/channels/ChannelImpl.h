#pragma once

#include <string_view>

#include "base/ComPtr.h"
#include "liroImpl/model/IChannelImpl.h"

namespace qo::qar::liroImpl {

// A channel that keeps in memory the values that the script writes. Null for a type other than eI16, eI32,
// eI64, eR32, eR64, eString and eTime.
ComPtr<IChannelImpl> CreateExplicitChannel(std::wstring_view name, enumDataType type,
                                           IChannelGroupImpl* group, double version);

}  // namespace qo::qar::liroImpl
