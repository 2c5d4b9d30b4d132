/*
 * Declares the wrapper that adds the channel group and the inputs to what explicit channels share.
 */
#pragma once

#include "automation/tree/AbstractChannelInt.h"

// A channel whose values a processor computes from its inputs.
class CProcessedChannelInt final
    : public CAbstractExplicitChannelInt<IProcessedChannel, qo::qar::liroImpl::IProcessedChannelImpl> {
public:
    CProcessedChannelInt(Impl* channel, const WrapperFactory& factory) noexcept;

    HRESULT get_ChannelGroup(IChannelGroup** result) override;
    HRESULT get_Channels(IChannelsToProcess** result) override;

private:
    const qo::dispatch::DispatchMap& GetDispatchMap() const override;

    // A reference, so the factory must outlive the channel object.
    const WrapperFactory& m_factory;
};
