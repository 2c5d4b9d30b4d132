#pragma once

#include <cstdint>
#include <string_view>

#include "liroImpl/blocks/IBlockImpl.h"
#include "liroImpl/blocks/SharedReferencePool.h"
#include "util/file/Encoding.h"
#include "util/file/IFileIO.h"
#include "util/file/INumericFormat.h"
#include "util/file/ITimeFormat.h"

namespace qo::qar::liroImpl {

// A block of fixed-width lines that start at `position`. It shares the two formats, so that later changes of
// them reach it, and copies the other settings.
HRESULT CreateFixedWidthBlock(util::file::IFileIO* file, std::uint64_t position,
                              util::file::Encoding encoding, util::conv::INumericFormat* numericFormat,
                              util::conv::ITimeFormat* timeFormat, std::wstring_view lineFeeds,
                              std::wstring_view trimCharacters, PoolList& pools, double pluginVersion,
                              IFixedWidthBlockImpl** block);

}  // namespace qo::qar::liroImpl
