#pragma once

#include "automation/wrapper/CollectionInt.h"
#include "automation/wrapper/Wrap.h"

// The Children of another store or of one of its elements. A script can only read and sort them.
class CQARElementsInt final
    : public tIndexedCollectionInt<IQARElements, qo::qar::liroImpl::IQARElementsImpl, IQARElement, true> {
public:
    using tIndexedCollectionInt::tIndexedCollectionInt;

    HRESULT Add(IUnknown* instance, IQARElement** result) override;
    HRESULT get_TransportDataCollection(ITransportDataCollection** result) override;
    HRESULT get_IsIncomplete(BOOL* result) override;
    HRESULT get_MaxCount(LONG* result) override;
    HRESULT put_MaxCount(LONG value) override;
    HRESULT Sort(VARIANT property, VARIANT ascending) override;

private:
    const qo::dispatch::DispatchMap& GetDispatchMap() const override;
    HRESULT WrapItem(ItemImpl* item, IDispatch** result) override;
};
