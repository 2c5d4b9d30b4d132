#pragma once

#include "automation/transport/ITransportDataImpl.h"
#include "automation/wrapper/CollectionInt.h"

namespace qo::transportData {

// A collection of transport data that knows only text items.
class CTransportDataCollIntEx
    : public tNamedCollectionInt<ITransportDataCollection, ITransportDataCollImpl, ITransportData> {
public:
    using tNamedCollectionInt::tNamedCollectionInt;

    HRESULT Add(enumTransportDataType dataType, BSTR formatIdentifier, ITransportData** result) final;
    HRESULT get_DataObject(IUnknown** result) final;

protected:
    HRESULT WrapItem(ItemImpl* item, IDispatch** result) override;

private:
    const dispatch::DispatchMap& GetDispatchMap() const final;
};

}  // namespace qo::transportData

// The transport data of an element, which may hold instance lists too.
class CTransportDataCollIntExQar final : public qo::transportData::CTransportDataCollIntEx {
public:
    using CTransportDataCollIntEx::CTransportDataCollIntEx;

private:
    HRESULT WrapItem(ItemImpl* item, IDispatch** result) override;
};
