#pragma once

#include "automation/wrapper/Wrap.h"
#include "automation/wrapper/Wrapper.h"
#include "liroImpl/model/IQARSimplifiedStoreImpl.h"

// Another store, as OpenStore gives it. A failure of the host raises nothing: the result is empty.
class CQARSimplifiedStoreInt final
    : public tWrapperInt<IQARSimplifiedStore, qo::qar::liroImpl::ISimplifiedStoreImpl> {
public:
    using tWrapperInt::tWrapperInt;

    HRESULT get_Children(IQARElements** result) override;
    HRESULT get_PluginName(BSTR* result) override;
    HRESULT get_Parameters(BSTR* result) override;
    HRESULT get_ConfigFileName(BSTR* result) override;
    HRESULT get_FileInfo(IDispatch** result) override;

private:
    const qo::dispatch::DispatchMap& GetDispatchMap() const override;
};
