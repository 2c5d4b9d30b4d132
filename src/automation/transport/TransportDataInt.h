#pragma once

#include "automation/interfaces/TransportInterfaces.h"
#include "automation/transport/ITransportDataImpl.h"
#include "automation/wrapper/Wrapper.h"

namespace qo::transportData {

// The members of ITransportData. The data type is that of the class, whatever else the item may be.
template <class Interface, class Impl, enumTransportDataType kType>
class CTransportDataIntEx : public tWrapperInt<Interface, Impl> {
public:
    using CTransportDataIntEx::tWrapperInt::tWrapperInt;
    // Lets the object stand for another item of its kind.
    using CTransportDataIntEx::tWrapperInt::SetImpl;

    static constexpr enumTransportDataType GetTransportDataType() noexcept { return kType; }

    HRESULT get_FormatIdentifier(BSTR* result) final {
        return this->Forward(result, &Impl::GetFormatIdentifier);
    }

    HRESULT put_FormatIdentifier(BSTR value) final {
        return dispatch::Guard([&] {
            this->GetImpl()->SetFormatIdentifier(StringBase(automation::NameFrom(value)));
            return S_OK;
        });
    }

    HRESULT get_DataType(enumTransportDataType* result) final {
        return automation::AnswerValue(result, GetTransportDataType);
    }
};

// Transport data that carry a text.
class CTransportTextIntEx final
    : public CTransportDataIntEx<ITransportTextFormat, ITransportTextImpl, eText> {
public:
    using CTransportDataIntEx::CTransportDataIntEx;

    HRESULT get_Text(BSTR* result) override;
    HRESULT put_Text(BSTR value) override;

private:
    const dispatch::DispatchMap& GetDispatchMap() const override;
};

}  // namespace qo::transportData

// Transport data that carry a list of the host's instances.
class CTransportDefaultIntEx final
    : public qo::transportData::CTransportDataIntEx<ITransportDefaultFormat,
                                                    qo::transportData::ITransportDefaultImpl, eDefault> {
public:
    using CTransportDataIntEx::CTransportDataIntEx;

    HRESULT get_InstList(IUnknown** result) override;

private:
    const qo::dispatch::DispatchMap& GetDispatchMap() const override;
};
