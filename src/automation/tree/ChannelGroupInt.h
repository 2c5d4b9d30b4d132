#pragma once

#include "automation/tree/ElementInt.h"

// A channel group of the script's tree or of another store.
class CChannelGroupInt final : public CQARElementInt<IChannelGroup, qo::qar::liroImpl::IChannelGroupImpl> {
public:
    CChannelGroupInt(Impl* group, const WrapperFactory& factory) noexcept;

    HRESULT get_Root(IRoot** result) override;
    HRESULT get_Channels(IChannels** result) override;

private:
    const qo::dispatch::DispatchMap& GetDispatchMap() const override;

    const WrapperFactory& m_factory;
};
