/*
 * Fills each entity with instances by walking the script's tree from its root. The root entity
 * gets one instance, the group entity one for each channel group, and a channeled entity one for
 * each channel that its AcceptsChannel lets through. Ids are made from zero-based positions, so
 * they follow the order in which the tree lists its groups and channels.
 */
#include "plugin/Entities.h"

#include <cstdint>
#include <memory>

#include "datacache/entity/IdText.h"
#include "plugin/ContainerInstances.h"

namespace PLUGIN {

using namespace DataCache;
using namespace InstElemHelper;
using namespace qo::qar::liroImpl;

namespace {

// Calls `visit(item, position)` for each item.
template <class Item, class Visitor>
void ForEach(qo::qar::com::tIReadCollectionImpl<Item>& items, Visitor visit) {
    const std::uint32_t count = CountOf(items);
    for (std::uint32_t position = 0; position < count; ++position) {
        qo::ComPtr<Item> item;
        CheckTreeAccess(items.Item(static_cast<std::int32_t>(position), item.Put()));
        visit(*item, position);
    }
}

}  // namespace

void E_mqx_root::LoadInstances() {
    AddInstance(IdText(0), std::make_shared<I_mqx_root>(*this, Root()));
}

void E_mqx_channelgroup::LoadInstances() {
    ForEach(*GroupsOf(Root()), [this](IChannelGroupImpl& group, std::uint32_t g) {
        AddInstance(IdText(g), std::make_shared<I_mqx_channelgroup>(*this, group, Position{g}));
    });
}

template <class Instance>
void tChanneledEntity<Instance>::LoadInstances() {
    ForEach(*GroupsOf(Root()), [this](IChannelGroupImpl& group, std::uint32_t g) {
        ForEach(*ChannelsOf(group), [this, g](IChannelImpl& channel, std::uint32_t c) {
            // Here c counts refused channels too. If group 1 refuses channel 0 and accepts channel
            // 1, the accepted one still gets IdText(1, 1), so a channel has the same id in each of
            // these entities that holds it.
            if (AcceptsChannel(channel))
                AddInstance(IdText(g, c), std::make_shared<Instance>(*this, channel, Position{g, c}));
        });
    });
}

// LoadInstances is defined in this source file and not in the header, so an Instance type without
// a line here would fail to link.
template class tChanneledEntity<I_mqx_channel>;
template class tChanneledEntity<I_submatrix>;
template class tChanneledEntity<I_localcolumn>;
template class tChanneledEntity<I_xx_sequence>;

bool E_xx_sequence::AcceptsChannel(IChannelImpl& channel) const {
    return SequenceTypeOfChannel(channel) == m_type;
}

}  // namespace PLUGIN
