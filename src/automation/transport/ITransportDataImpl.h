#pragma once

#include "automation/interfaces/TreeInterfaces.h"
#include "base/StringBase.h"
#include "liroImpl/model/com/ICollectionImpl.h"

// What the transport data objects need behind them. None of our elements has transport data; a store that
// wants to offer some implements these.

namespace qo::transportData {

// One format in which an element can be moved.
class ITransportDataImpl : public IUnknown {
public:
    virtual HRESULT SetFormatIdentifier(const StringBase& identifier) = 0;
    virtual HRESULT GetFormatIdentifier(StringBase& identifier) = 0;
    virtual bool IsOfDataType(enumTransportDataType type) = 0;
};

// Every item of the kind eText is one of these.
class ITransportTextImpl : public ITransportDataImpl {
public:
    virtual HRESULT SetText(BSTR text) = 0;
    virtual const wchar_t* GetText() = 0;
};

// Every item of the kind eDefault is one of these.
class ITransportDefaultImpl : public ITransportDataImpl {
public:
    // With a reference for the caller.
    virtual IUnknown* GetInstList() = 0;
};

// The items of one element, named by their format identifiers.
class ITransportDataCollImpl : public qar::com::tINamedCollectionImpl<ITransportDataImpl> {
public:
    // With a reference for the caller; null when memory runs out. Throws cErrCode::kBadArgument for a kind
    // and an identifier that do not go together.
    virtual ITransportDataImpl* Add(enumTransportDataType type, const StringBase& identifier) = 0;
    virtual HRESULT DataObject(IUnknown** object) = 0;
};

}  // namespace qo::transportData

namespace qo::qar::liroImpl {

// The collection as elements hand it out.
class ITransportDataCollectionImpl : public transportData::ITransportDataCollImpl {};

}  // namespace qo::qar::liroImpl
