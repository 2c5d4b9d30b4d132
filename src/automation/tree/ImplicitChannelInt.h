/*
 * Wraps an implicit channel by passing each call to its implementation or to helpers of the base
 * class. Getters go through Forward with the result pointer, and the start value and increment are
 * set through Call.
 */
#pragma once

#include "automation/tree/AbstractChannelInt.h"

// A channel made of a start value and an increment. Its Size is what the implementation calls reserved.
class CImplicitChannelInt final
    : public CAbstractChannelInt<IImplicitChannel, qo::qar::liroImpl::IImplicitChannelImpl> {
public:
    CImplicitChannelInt(Impl* channel, const WrapperFactory& factory) noexcept;

    HRESULT get_Size(LONG* result) override { return Forward(result, &Impl::get_ReservedSize); }
    HRESULT put_Size(LONG value) override { return SetReservedSize(value); }
    HRESULT get_ChannelGroup(IChannelGroup** result) override { return GetChannelGroup(result, m_factory); }
    HRESULT get_StartValue(VARIANT* result) override { return Forward(result, &Impl::get_StartValue); }
    // The value goes on unconverted, so its type is judged further down.
    HRESULT put_StartValue(VARIANT value) override { return Call(&Impl::put_StartValue, value); }
    HRESULT get_Increment(VARIANT* result) override { return Forward(result, &Impl::get_Increment); }
    HRESULT put_Increment(VARIANT value) override { return Call(&Impl::put_Increment, value); }

private:
    const qo::dispatch::DispatchMap& GetDispatchMap() const override;

    // Needed by get_ChannelGroup. It is a reference, so the factory must outlive this object.
    const WrapperFactory& m_factory;
};
