#pragma once

#include "automation/tree/ElementInt.h"

// The members of IAbstractChannelGroup. It exists only as the base of CChannelGroupInt.
class CAbstractChannelGroupInt : public CQARElementInt<IChannelGroup, qo::qar::liroImpl::IChannelGroupImpl> {
public:
    CAbstractChannelGroupInt(Impl* group, const WrapperFactory& factory) noexcept;

    HRESULT get_Root(IRoot** result) final;

protected:
    const WrapperFactory& m_factory;
};

// A channel group of the script's tree or of another store.
class CChannelGroupInt final : public CAbstractChannelGroupInt {
public:
    using CAbstractChannelGroupInt::CAbstractChannelGroupInt;

    HRESULT get_Channels(IChannels** result) override;

private:
    const qo::dispatch::DispatchMap& GetDispatchMap() const override;
};
