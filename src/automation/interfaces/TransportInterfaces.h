#pragma once

#include "automation/interfaces/TreeInterfaces.h"

// The two forms of transport data. The type library does not hold them.

// Transport data of the kind eText.
struct ITransportTextFormat : ITransportData {
    using Base = ITransportData;
    static constexpr IID kIid = qo::pkl::MakeGuid("{47DE9681-4024-11D7-9124-00C0F04C1E46}");

    virtual HRESULT get_Text(BSTR* result) = 0;
    virtual HRESULT put_Text(BSTR value) = 0;
};

// Transport data of the kind eDefault.
struct ITransportDefaultFormat : ITransportData {
    using Base = ITransportData;
    static constexpr IID kIid = qo::pkl::MakeGuid("{47DE9680-4024-11D7-9124-00C0F04C1E46}");

    virtual HRESULT get_InstList(IUnknown** result) = 0;
};
