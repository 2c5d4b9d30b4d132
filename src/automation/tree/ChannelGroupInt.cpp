#include "automation/tree/ChannelGroupInt.h"

#include "automation/tree/ChannelsInt.h"
#include "automation/tree/RootInt.h"
#include "automation/wrapper/Errors.h"

using namespace qo;
using namespace qo::automation;
using namespace qo::qar::liroImpl;

ComPtr<IChannelGroup> automation::WrapChannelGroup(IChannelGroupImpl* group, const WrapperFactory& factory) {
    return MakeCom<CChannelGroupInt>(group, factory);
}

CAbstractChannelGroupInt::CAbstractChannelGroupInt(Impl* group, const WrapperFactory& factory) noexcept
    : CQARElementInt(group), m_factory(factory) {}

HRESULT CAbstractChannelGroupInt::get_Root(IRoot** result) {
    const CriticalSectionLock lock;
    return Forward(result, &Impl::get_Root, kNew<CRootInt>, m_factory);
}

const DispatchMap& CChannelGroupInt::GetDispatchMap() const {
    static const DispatchMap map(ElementMap(),
                                 {
                                     Member<&IChannelGroup::get_Root>(L"Root", 2, {kNotImplemented}),
                                     Member<&IChannelGroup::get_Channels>(L"Channels", 3, {kNotImplemented}),
                                 });
    return map;
}

HRESULT CChannelGroupInt::get_Channels(IChannels** result) {
    const CriticalSectionLock lock;
    return Forward(result, &Impl::get_Channels, kNew<CChannelsInt>, m_factory);
}
