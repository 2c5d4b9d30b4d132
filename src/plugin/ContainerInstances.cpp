/*
 * Answers requests for the attributes of the root and of the channel groups, each from a table
 * that tElementProxy searches by name. Relations are written as lists of ids built from positions,
 * which have to match the ids that the channel roles use.
 */
#include "plugin/ContainerInstances.h"

#include "datacache/entity/IdText.h"
#include "plugin/EntityNames.h"

namespace PLUGIN {

using namespace DataCache;
using namespace InstElemHelper;
using namespace qo::qar::liroImpl;

namespace {

// The id of a group is its position alone, the same form in which a channel names its group.
StringBase PlainId(std::uint32_t position) {
    return IdText(position);
}

void WriteRootName(const RootProxy& root, ToAttrRequestDa& request) {
    StringBase name;
    Delivered(root.Element().get_Name(name));
    // The name is still empty when none was delivered, so that case gets the substitute too.
    request.Values().SetValue(name.IsEmpty() ? L"NoName" : name);
}

std::uint32_t CountGroups(const RootProxy& root) {
    return CountOf(*GroupsOf(root.Element()));
}

void WriteGroups(const RootProxy& root, ToAttrRequestDa& request) {
    WriteRelationList(root, request, kGroupEntity, CountGroups(root), PlainId);
}

// The row for registercomments answers with a count of 0, which keeps the name from being looked
// up among the root's properties.
constexpr RootProxy::Attribute kRootAttributes[] = {
    {L"name", WriteRootName},
    {L"channelgroups", WriteGroups, CountGroups},
    {L"registercomments", nullptr, [](const RootProxy&) { return 0U; }},
    RootProxy::InstanceAttributesRow(),
};

std::uint32_t CountChannels(const GroupProxy& group) {
    return CountOf(*ChannelsOf(group.Element()));
}

template <const wchar_t* kEntity>
void WriteChannelsAs(const GroupProxy& group, ToAttrRequestDa& request) {
    // Ids join group and channel: channel 0 of group 2 gets IdText(2, 0), as in WriteRole.
    // Channels and submatrices differ only in the entity.
    WriteRelationList(group, request, kEntity, CountChannels(group),
                      [&](std::uint32_t channel) { return IdText(group.Where().group, channel); });
}

void WriteRoot(const GroupProxy& group, ToAttrRequestDa& request) {
    // There is one root, so the list has one entry, in line with the default count of its row.
    WriteRelationList(group, request, kRootEntity, 1, PlainId);
}

constexpr GroupProxy::Attribute kGroupAttributes[] = {
    GroupProxy::NameRow(),
    {L"channels", WriteChannelsAs<kChannelEntity>, CountChannels},
    {L"submatrices", WriteChannelsAs<kSubmatrixEntity>, CountChannels},
    {L"root", WriteRoot},
    GroupProxy::InstanceAttributesRow(),
};

}  // namespace

I_mqx_root::I_mqx_root(EntityElem& owner, IRootImpl& root) noexcept
    : RootProxy(owner, root, {}, kRootAttributes, Others::kProperties) {}

I_mqx_channelgroup::I_mqx_channelgroup(EntityElem& owner, IChannelGroupImpl& group,
                                       Position position) noexcept
    : GroupProxy(owner, group, position, kGroupAttributes, Others::kProperties) {}

}  // namespace PLUGIN
