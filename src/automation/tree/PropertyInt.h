/*
 * Declares the wrapper for a single property. It adds no data of its own and inherits its
 * constructors, so wrapping a property takes no factory.
 */
#pragma once

#include "automation/interfaces/TreeInterfaces.h"
#include "automation/wrapper/Wrapper.h"
#include "liroImpl/model/IPropertyImpl.h"

// One property of an element.
class CPropertyInt final : public tWrapperInt<IProperty, qo::qar::liroImpl::IPropertyImpl> {
public:
    using tWrapperInt::tWrapperInt;

    HRESULT get_Name(BSTR* result) override;
    HRESULT get_Default(BOOL* result) override;
    HRESULT get_Value(VARIANT* result) override;
    HRESULT put_Value(VARIANT value) override;
    HRESULT get_DisplayName(BSTR* result) override;
    HRESULT get_Values(LONG index, VARIANT* result) override;
    // Answers E_NOTIMPL whatever it is given: values can be read by index but not written.
    HRESULT put_Values(LONG index, VARIANT value) override;
    HRESULT get_Size(LONG* result) override;
    HRESULT get_DataType(enumDataType* result) override;
    HRESULT get_Hidden(BOOL* result) override;

private:
    const qo::dispatch::DispatchMap& GetDispatchMap() const override;
};
