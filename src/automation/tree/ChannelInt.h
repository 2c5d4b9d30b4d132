#pragma once

#include "automation/tree/AbstractChannelInt.h"

// An explicit channel: one that the script fills value by value, or one of another store.
class CChannelInt final : public CAbstractExplicitChannelInt<IChannel, qo::qar::liroImpl::IChannelImpl> {
public:
    CChannelInt(Impl* channel, const WrapperFactory& factory) noexcept;

    HRESULT put_Values(LONG index, VARIANT value) override;
    HRESULT get_ChannelGroup(IChannelGroup** result) override;
    HRESULT get_ReservedSize(LONG* result) override;
    HRESULT put_ReservedSize(LONG value) override;

private:
    const qo::dispatch::DispatchMap& GetDispatchMap() const override;

    const WrapperFactory& m_factory;
};
