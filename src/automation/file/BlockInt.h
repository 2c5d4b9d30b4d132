#pragma once

#include "base/ComPtr.h"
#include "liroImpl/blocks/IBlockImpl.h"

// The script's object over a block of each kind. They throw std::bad_alloc.

namespace qo::automation {

ComPtr<IDispatch> WrapBlock(qar::liroImpl::IBinaryBlockImpl* block);
ComPtr<IDispatch> WrapBlock(qar::liroImpl::IStringBlockImpl* block);
ComPtr<IDispatch> WrapBlock(qar::liroImpl::IFixedWidthBlockImpl* block);

}  // namespace qo::automation
