#pragma once

#include <cstddef>
#include <cstdint>

#include "liroImpl/blocks/BlockMember.h"
#include "liroImpl/blocks/IDirectAccessChannelCollectionImpl.h"
#include "liroImpl/model/com/NamedCollectionImpl.h"

namespace qo::qar::liroImpl {

// The side of a block that is the collection of its channels. It keeps each channel's index equal to its
// place. The list holds no references: the pool keeps the channels alive.
class BlockChannels
    : public com::tNamedCollectionImpl<IDirectAccessChannelCollectionImpl, IDirectAccessChannelImpl*>,
      public SharingObject {
public:
    ComPtr<IDirectAccessChannelImpl> AddChannel(std::wstring_view name, enumDataType type) final;
    StringBase RenameChannel(std::wstring_view oldName, std::wstring_view newName) final;
    HRESULT Remove(std::int32_t index) final;
    HRESULT RemoveAll() final;

protected:
    BlockChannels(IAbstractBlockImpl& block, PoolList& pools, double pluginVersion);

    double PluginVersion() const noexcept { return m_pluginVersion; }
    // Whether no channel has fixed its layout yet.
    bool IsFormatChangeable() const;

    // Makes the kind's channel for the end of the list, or throws cErrCode::kBadDataType.
    virtual ComPtr<IDirectAccessChannelImpl> CreateChannel(const ChannelSeat& seat, enumDataType type) = 0;

    // Each follows the change of the list. A channel that was made but could not be entered counts as
    // removed.
    virtual void OnChannelAdded() noexcept {}
    virtual void OnChannelRemoved(std::uint32_t /*index*/) noexcept {}
    virtual void OnAllChannelsRemoved() noexcept {}
    virtual void OnChannelsSwapped(std::uint32_t /*first*/, std::uint32_t /*second*/) noexcept {}

private:
    HRESULT CanRemove(std::size_t index) final;
    void OnRemove(IDirectAccessChannelImpl& channel) final;
    void SwapNodes(std::size_t first, std::size_t second) final;

    void Renumber(std::size_t index);

    IAbstractBlockImpl& m_block;
    const double m_pluginVersion;
};

}  // namespace qo::qar::liroImpl
