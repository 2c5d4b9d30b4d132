#pragma once

#include "liroImpl/blocks/BlockMember.h"
#include "liroImpl/model/IChannelImpl.h"
#include "util/file/csv/ICsvChannels.h"

namespace qo::qar::liroImpl {

// What a string block offers its channels.
class ILiroStringBlock {
public:
    // Made on demand, and valid until the block gets another channel.
    virtual util::file::ICsvChannels& GetCsvChannels() = 0;

protected:
    ~ILiroStringBlock() = default;
};

// A channel over one delimited column. Throws cErrCode::kBadDataType for a type that cells don't convert to.
ComPtr<IDirectAccessChannelImpl> CreateStringChannel(const ChannelSeat& seat, enumDataType type,
                                                     ILiroStringBlock& block);

}  // namespace qo::qar::liroImpl
