#pragma once

#include "base/WinApi.h"
#include "liroImpl/blocks/IChannelFormatterImpl.h"

namespace qo::automation {

// Fills the cleared result with the script's object that fits the formatter's kind. E_UNEXPECTED for no
// formatter, or one of no kind that the script knows. Throws std::bad_alloc.
HRESULT WrapChannelFormatter(qar::liroImpl::IAbstractChannelFormatterImpl* formatter, IDispatch** result);

}  // namespace qo::automation
