#pragma once

#include <cstddef>
#include <string_view>

#include "base/ComPtr.h"
#include "liroImpl/model/IChannelProcessorImpl.h"

namespace qo::qar::liroImpl {

enum class ProcessorKind { kConcat, kAdd, kMultiply };
inline constexpr std::size_t kProcessorKindCount = 3;

// The plug-in version picks the variant. Throws std::bad_alloc.
ComPtr<IChannelProcessorImpl> CreateChannelProcessor(ProcessorKind kind, double version);

// A channel without inputs, for any of the eleven element types. `group` may be null. Throws std::bad_alloc
// or com::cErrCode::kOutOfMemory.
ComPtr<IProcessedChannelImpl> CreateProcessedChannel(std::wstring_view name, enumDataType type,
                                                     IChannelProcessorImpl& processor,
                                                     IChannelGroupImpl* group, double version);

}  // namespace qo::qar::liroImpl
