#pragma once

#include <cstdint>

#include "liroImpl/blocks/IBlockImpl.h"
#include "liroImpl/blocks/IFileImpl.h"
#include "liroImpl/blocks/SharedReferencePool.h"
#include "util/file/bin/IFile.h"

namespace qo::qar::liroImpl {

// A block of binary records that start at `position`. Its channels begin with the given byte order.
ComPtr<IBinaryBlockImpl> CreateBinaryBlock(util::file::bin::IFile* file, std::uint64_t position,
                                           PoolList& pools, enumByteOrder byteOrder, double pluginVersion);

}  // namespace qo::qar::liroImpl
