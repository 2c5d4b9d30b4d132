#pragma once

#include <cstdint>
#include <string_view>

#include "liroImpl/blocks/IBlockImpl.h"
#include "liroImpl/blocks/SharingObject.h"

namespace qo::qar::liroImpl {

// What a block tells a channel that it makes.
struct ChannelSeat {
    std::wstring_view name;
    std::uint32_t index;
    IAbstractBlockImpl& block;
    SharedReferencePool& pool;
    double pluginVersion;
};

// A channel's place in its block.
class BlockMember : public SharingObject {
public:
    // Null once the channel has left it. Adds no reference.
    IAbstractBlockImpl* GetBlock() const noexcept { return m_block; }

protected:
    explicit BlockMember(const ChannelSeat& seat)
        : SharingObject(seat.pool), m_block(&seat.block), m_index(seat.index) {}

    IAbstractBlockImpl* m_block;
    std::uint32_t m_index;
};

}  // namespace qo::qar::liroImpl
