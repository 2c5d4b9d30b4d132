#pragma once

#include "automation/wrapper/CollectionInt.h"
#include "automation/wrapper/Wrap.h"

// The inputs of a processed channel.
class CChannelsToProcessInt final
    : public tIndexedCollectionInt<IChannelsToProcess, qo::qar::liroImpl::IProcessedChannelCollectionImpl,
                                   IAbstractExplicitChannel> {
public:
    CChannelsToProcessInt(Impl* inputs, const WrapperFactory& factory) noexcept;

    // Gives back the very object that it was passed.
    HRESULT Add(IAbstractExplicitChannel* channel, IAbstractExplicitChannel** result) override;

private:
    const qo::dispatch::DispatchMap& GetDispatchMap() const override;
    HRESULT WrapItem(ItemImpl* item, IDispatch** result) override;

    const WrapperFactory& m_factory;
};
