#pragma once

#include "liroImpl/blocks/BlockMember.h"
#include "liroImpl/model/IChannelImpl.h"
#include "util/file/fixed/IFixedWidthBlockReader.h"

namespace qo::qar::liroImpl {

// A channel over new columns behind those that the reader has. Throws cErrCode::kBadDataType for a code that
// names no element type; after any failure the reader is as it was.
ComPtr<IDirectAccessChannelImpl> CreateFixedWidthChannel(
    const ChannelSeat& seat, enumDataType type, util::file::fixedWidth::IFixedWidthBlockReader& reader);

}  // namespace qo::qar::liroImpl
