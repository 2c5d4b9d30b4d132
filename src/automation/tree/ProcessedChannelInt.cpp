/*
 * Wraps processed channels and gives scripts their values, size, group and inputs.
 * WrapProcessedChannel creates the object for the collections that hand out such channels, and the
 * inputs are offered as a CChannelsToProcessInt that gets the same factory.
 */
#include "automation/tree/ProcessedChannelInt.h"

#include "automation/tree/ChannelsToProcessInt.h"
#include "automation/wrapper/Errors.h"

using namespace qo;
using namespace qo::automation;

ComPtr<IProcessedChannel> automation::WrapProcessedChannel(qar::liroImpl::IProcessedChannelImpl* channel,
                                                           const WrapperFactory& factory) {
    return MakeCom<CProcessedChannelInt>(channel, factory);
}

CProcessedChannelInt::CProcessedChannelInt(Impl* channel, const WrapperFactory& factory) noexcept
    : CAbstractExplicitChannelInt(channel), m_factory(factory) {}

const DispatchMap& CProcessedChannelInt::GetDispatchMap() const {
    // An input that can't be read must not look like a missing value or an empty channel.
    constexpr ErrorRow kReadFailed{E_UNEXPECTED, kMsgUnknownError};
    // Starts from the members common to explicit channels. The entries added here give Values and
    // Size a getter alone.
    static const DispatchMap map(
        AbstractExplicitChannelMap(),
        {
            Member<&IProcessedChannel::get_Values>(L"Values", 1, {kNotLoadedData, kBadIndex, kReadFailed})
                .OneBased(),
            Member<&IProcessedChannel::get_Size>(L"Size", 3, {kNotLoadedData, kReadFailed}),
            Member<&IProcessedChannel::get_Channels>(L"Channels", 30),
            Member<&IProcessedChannel::get_ChannelGroup>(L"ChannelGroup", 4, {kNotImplemented}),
        });
    return map;
}

HRESULT CProcessedChannelInt::get_ChannelGroup(IChannelGroup** result) {
    return GetChannelGroup(result, m_factory);
}

HRESULT CProcessedChannelInt::get_Channels(IChannelsToProcess** result) {
    // kNew gets the implementation's inputs and the factory, the two arguments of the
    // CChannelsToProcessInt constructor.
    return Forward(result, &Impl::get_Channels, kNew<CChannelsToProcessInt>, m_factory);
}
