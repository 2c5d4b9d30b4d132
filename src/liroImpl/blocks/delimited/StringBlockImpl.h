#pragma once

#include <cstdint>

#include "liroImpl/blocks/IBlockImpl.h"
#include "liroImpl/blocks/SharedReferencePool.h"
#include "util/file/csv/ICsvBlock.h"

namespace qo::qar::liroImpl {

// A block of delimited lines that start at `position`. It shares the tokenizer: the cells are cut under the
// settings in force when a size or value is first asked for, and converted under those in force at each read.
ComPtr<IStringBlockImpl> CreateStringBlock(util::file::ICsvBlock* tokenizer, std::uint64_t position,
                                           PoolList& pools, double pluginVersion);

}  // namespace qo::qar::liroImpl
