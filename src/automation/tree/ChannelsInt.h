#pragma once

#include "automation/wrapper/CollectionInt.h"
#include "automation/wrapper/Wrap.h"

// The channels of a group, and the five ways to add one.
class CChannelsInt final : public tNamedCollectionInt<IChannels, qo::qar::liroImpl::IChannelCollectionImpl,
                                                      IAbstractChannel, true> {
public:
    CChannelsInt(Impl* channels, const WrapperFactory& factory) noexcept;

    HRESULT Add(BSTR name, enumDataType dataType, IChannel** result) override;
    HRESULT AddDirectAccessChannel(IUnknown* channel, IUnknown** result) override;
    HRESULT AddImplicitChannel(BSTR name, VARIANT startValue, VARIANT increment, LONG size,
                               enumDataType dataType, IImplicitChannel** result) override;
    // Takes (name, data type, processor) or (channel, processor). The processor may be left out.
    HRESULT AddProcessedChannel(VARIANT nameOrChannel, VARIANT dataTypeOrProcessor, VARIANT processor,
                                IProcessedChannel** result) override;
    // An explicit channel becomes the one input of a processed channel, so that its values stay in the store
    // until the host asks. An implicit one is copied.
    HRESULT AddStoreChannel(IDispatch* channel, IDispatch** result) override;

private:
    const qo::dispatch::DispatchMap& GetDispatchMap() const override;
    HRESULT WrapItem(ItemImpl* item, IDispatch** result) override;

    HRESULT AddCopyOf(IImplicitChannel& source, IDispatch** result);

    const WrapperFactory& m_factory;
};

namespace qo::automation {

// The object that fits the channel's kind; E_UNEXPECTED for an unknown kind. Throws std::bad_alloc.
HRESULT WrapChannel(qar::liroImpl::IChannelImpl* channel, const WrapperFactory& factory, IDispatch** result);

}  // namespace qo::automation
