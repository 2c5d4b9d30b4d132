#pragma once

#include "automation/wrapper/CollectionInt.h"
#include "automation/wrapper/Wrap.h"

// The properties of an element.
class CPropertiesInt final
    : public qo::qar::com::CQARHiddenInterfaceHook<
          tNamedCollectionInt<IProperties, qo::qar::liroImpl::IPropertyCollectionImpl, IProperty>,
          qo::qar::liroImpl::IPropertyCollectionImpl> {
public:
    using CQARHiddenInterfaceHook::CQARHiddenInterfaceHook;

    HRESULT Add(BSTR name, VARIANT value, IProperty** result) override;
    // A prefix that has no text form, or was left out, is empty.
    HRESULT AddProperties(IProperties* properties, VARIANT prefix) override;

private:
    // The script's AddProperties, which refuses Nothing before it asks the collection. E_POINTER is then the
    // collection's own answer.
    HRESULT AddPropertiesOf(IProperties* properties, VARIANT prefix);

    const qo::dispatch::DispatchMap& GetDispatchMap() const override;
    HRESULT WrapItem(ItemImpl* item, IDispatch** result) override;
};
