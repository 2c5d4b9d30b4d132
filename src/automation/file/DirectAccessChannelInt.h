#pragma once

#include "automation/interfaces/FileInterfaces.h"
#include "automation/tree/AbstractChannelInt.h"

// A channel whose values stay in the data file. The script reads them scaled, and cannot write them.
class CDirectAccessChannelInt final
    : public qo::qar::com::CQARHiddenInterfaceHook<
          CAbstractExplicitChannelInt<IDirectAccessChannel, qo::qar::liroImpl::IDirectAccessChannelImpl>,
          qo::qar::liroImpl::IDirectAccessChannelImpl> {
public:
    using CQARHiddenInterfaceHook::CQARHiddenInterfaceHook;

    HRESULT get_Values(LONG index, VARIANT* result) override;
    HRESULT get_Formatter(IDispatch** result) override;
    // Unlike the numbers of a collection's items, it counts from 0.
    HRESULT get_Index(LONG* result) override;

private:
    const qo::dispatch::DispatchMap& GetDispatchMap() const override;
};
