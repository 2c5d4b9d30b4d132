#pragma once

#include <cstdint>

#include "liroImpl/blocks/BlockMember.h"
#include "liroImpl/blocks/IFileImpl.h"
#include "liroImpl/model/IChannelImpl.h"
#include "util/file/bin/IFile.h"

namespace qo::qar::liroImpl {

// What a binary block offers its channels. Each answer is for the block as it is now.
class ILiroBinaryBlock {
public:
    virtual std::uint64_t GetPosition() const = 0;
    // Where in a record the channel with that index lies.
    virtual std::uint64_t GetChannelOffset(std::uint32_t index) = 0;
    // The number of records: the whole ones between the position and the end of the file, but no more than
    // the length set. A recording cut short thus has the records that it holds, and no read runs past them.
    virtual std::uint64_t GetEffectiveBlockLength() = 0;
    // The bytes of a record: as set, but at least what the channels take.
    virtual std::uint64_t GetEffectiveBlockWidth() = 0;
    virtual util::file::bin::IFile& GetFile() const = 0;
    // Tells the file of the records, so that the channels' readers share their passes. After a change of the
    // block it takes time for each channel, otherwise next to none.
    virtual void DescribeRecords() = 0;

protected:
    ~ILiroBinaryBlock() = default;
};

// A channel over one field of the block's records. Throws cErrCode::kBadDataType unless the type is numeric.
ComPtr<IDirectAccessChannelImpl> CreateBinaryChannel(const ChannelSeat& seat, enumDataType type,
                                                     ILiroBinaryBlock& block, enumByteOrder byteOrder);

}  // namespace qo::qar::liroImpl
