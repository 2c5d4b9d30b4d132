/*
 * Keeps a block's channel list, the channels' own indexes and the block kind's bookkeeping in step
 * through adding, renaming, removing and swapping. The list changes first, then the indexes of the
 * channels that moved, and last the kind's On... hook, which therefore sees the finished state. A
 * channel in a group cannot be removed.
 */
#include "liroImpl/blocks/BlockChannels.h"

#include <algorithm>
#include <string>

#include "liroImpl/model/IChannelGroupImpl.h"

namespace qo::qar::liroImpl {
namespace {

bool IsInGroup(IDirectAccessChannelImpl* channel) {
    ComPtr<IChannelGroupImpl> group;
    return SUCCEEDED(channel->get_ChannelGroup(group.Put())) && group;
}

}  // namespace

BlockChannels::BlockChannels(IAbstractBlockImpl& block, PoolList& pools, double pluginVersion)
    : SharingObject(pools), m_block(block), m_pluginVersion(pluginVersion) {}

ComPtr<IDirectAccessChannelImpl> BlockChannels::AddChannel(std::wstring_view name, enumDataType type) {
    const std::wstring uniqueName = MakeUniqueName(name);
    const auto index = static_cast<std::uint32_t>(Items().size());
    // The index is the present count, so it is right only at the end of the list: after three
    // channels the new one gets 3.
    auto channel = CreateChannel({uniqueName, index, m_block, *GetPool(), m_pluginVersion}, type);
    try {
        Append(*channel, uniqueName);
    } catch (...) {
        // The channel already points to the block and sits in its pool, so it must leave both
        // before the error goes on.
        channel->DetachFromBlock();
        OnChannelRemoved(index);
        throw;
    }
    OnChannelAdded();
    return channel;
}

StringBase BlockChannels::RenameChannel(std::wstring_view oldName, std::wstring_view newName) {
    StringBase given;
    Rename(oldName, newName, given);
    return given;
}

HRESULT BlockChannels::Remove(std::int32_t index) {
    if (const HRESULT result = tNamedCollectionImpl::Remove(index); FAILED(result))
        return result;
    // Removing index 1 of four channels moves the last two down, and they become 1 and 2.
    for (auto behind = static_cast<std::size_t>(index); behind < Items().size(); ++behind)
        Renumber(behind);
    OnChannelRemoved(static_cast<std::uint32_t>(index));
    return S_OK;
}

HRESULT BlockChannels::RemoveAll() {
    // One grouped channel refuses the whole call before anything changes.
    if (std::ranges::any_of(Items(), IsInGroup))
        return E_FAIL;
    // Every channel leaves the block, as with Remove.
    RemoveAllLettingGo();
    OnAllChannelsRemoved();
    return S_OK;
}

bool BlockChannels::IsFormatChangeable() const {
    return std::ranges::all_of(Items(), &IDirectAccessChannelImpl::IsFormatChangeable);
}

HRESULT BlockChannels::CanRemove(std::size_t index) {
    // DetachFromBlock refuses a grouped channel too, but OnRemove drops its result, so the refusal
    // has to come from here.
    return IsInGroup(Items()[index]) ? E_ACCESSDENIED : S_OK;
}

void BlockChannels::OnRemove(IDirectAccessChannelImpl& channel) {
    channel.DetachFromBlock();
}

void BlockChannels::SwapNodes(std::size_t first, std::size_t second) {
    tNamedCollectionImpl::SwapNodes(first, second);
    Renumber(first);
    Renumber(second);
    OnChannelsSwapped(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(second));
}

void BlockChannels::Renumber(std::size_t index) {
    Items()[index]->put_Index(static_cast<std::uint32_t>(index));
}

}  // namespace qo::qar::liroImpl
