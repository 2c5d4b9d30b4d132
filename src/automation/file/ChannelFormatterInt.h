#pragma once

#include "base/ComPtr.h"
#include "liroImpl/blocks/IChannelFormatterImpl.h"

namespace qo::automation {

// The script's object that fits the formatter's kind; null for an unknown kind. Throws std::bad_alloc.
ComPtr<IDispatch> WrapChannelFormatter(qar::liroImpl::IAbstractChannelFormatterImpl* formatter);

}  // namespace qo::automation
