/*
 * Wraps the root of the tree, which adds the channel groups to the members common to elements.
 */
#include "automation/tree/RootInt.h"

#include "automation/tree/ChannelGroupsInt.h"
#include "automation/wrapper/Errors.h"

using namespace qo::automation;

CRootInt::CRootInt(Impl* root, const WrapperFactory& factory) noexcept
    : CQARElementInt(root), m_factory(factory) {}

const DispatchMap& CRootInt::GetDispatchMap() const {
    static const DispatchMap map(ElementMap(), {Member<&IRoot::get_ChannelGroups>(L"ChannelGroups", 2)});
    return map;
}

HRESULT CRootInt::get_ChannelGroups(IChannelGroups** result) {
    const CriticalSectionLock lock;
    // The root passes its own factory on to the wrapper of the groups.
    return Forward(result, &Impl::get_ChannelGroups, kNew<CChannelGroupsInt>, m_factory);
}
