#pragma once

#include <cstdint>

#include "automation/tree/ElementInt.h"

namespace qo::automation {
const dispatch::DispatchMap& AbstractChannelMap();
const dispatch::DispatchMap& AbstractExplicitChannelMap();
}  // namespace qo::automation

// The members of IAbstractChannel, and the bodies of those that the channels' interfaces each declare anew.
template <class Interface, class Impl>
class CAbstractChannelInt : public CQARElementInt<Interface, Impl> {
public:
    using CAbstractChannelInt::CQARElementInt::CQARElementInt;

    HRESULT get_DataType(enumDataType* result) final { return this->Forward(result, &Impl::get_DataType); }

    // Scripts call this once for each value, so it takes no lock.
    HRESULT get_Values(LONG index, VARIANT* result) override {
        return qo::automation::Answer(result, [&] {
            return index < 0 ? E_INVALIDARG
                             : this->GetImpl()->get_Values(static_cast<std::uint64_t>(index), result);
        });
    }

protected:
    // Nothing for a channel that is in no group.
    HRESULT GetChannelGroup(IChannelGroup** result, const WrapperFactory& factory) const noexcept {
        return this->Forward(result, &Impl::get_ChannelGroup, qo::automation::WrapChannelGroup, factory);
    }

    HRESULT SetReservedSize(LONG size) const noexcept {
        return size < 0 ? E_INVALIDARG
                        : this->Call(&Impl::put_ReservedSize, static_cast<std::uint64_t>(size));
    }
};

// The members of IAbstractExplicitChannel. Only these channels unwrap to IChannelImpl.
template <class Interface, class Impl>
class CAbstractExplicitChannelInt
    : public qo::qar::com::CQARHiddenInterfaceHook<CAbstractChannelInt<Interface, Impl>,
                                                   qo::qar::liroImpl::IChannelImpl> {
public:
    using CAbstractExplicitChannelInt::CQARHiddenInterfaceHook::CQARHiddenInterfaceHook;

    HRESULT get_Size(LONG* result) final { return this->Forward(result, &Impl::get_Size); }
    HRESULT get_Offset(double* result) final { return this->Forward(result, &Impl::get_Offset); }
    HRESULT put_Offset(double value) final { return this->Call(&Impl::put_Offset, value); }
    HRESULT get_Factor(double* result) final { return this->Forward(result, &Impl::get_Factor); }
    HRESULT put_Factor(double value) final { return this->Call(&Impl::put_Factor, value); }
};
