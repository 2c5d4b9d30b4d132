#include "automation/transport/TransportDataInt.h"

#include "automation/wrapper/Errors.h"

using namespace qo;
using namespace qo::automation;
using qo::transportData::CTransportTextIntEx;

namespace {

const DispatchMap& TransportDataMap() {
    using I = ITransportData;
    static const DispatchMap map({
        Property<&I::get_FormatIdentifier, &I::put_FormatIdentifier>(L"FormatIdentifier", 1),
        Member<&I::get_DataType>(L"DataType", 2),
    });
    return map;
}

}  // namespace

const DispatchMap& CTransportTextIntEx::GetDispatchMap() const {
    using I = ITransportTextFormat;
    static const DispatchMap map(TransportDataMap(), {Property<&I::get_Text, &I::put_Text>(L"Text", 4)});
    return map;
}

HRESULT CTransportTextIntEx::get_Text(BSTR* result) {
    return AnswerValue(result, [&] { return StringBase(GetImpl()->GetText()); });
}

HRESULT CTransportTextIntEx::put_Text(BSTR value) {
    return Guard([&] {
        GetImpl()->SetText(value);
        return S_OK;
    });
}

const DispatchMap& CTransportDefaultIntEx::GetDispatchMap() const {
    static const DispatchMap map(TransportDataMap(),
                                 {Member<&ITransportDefaultFormat::get_InstList>(L"InstList", 3)});
    return map;
}

HRESULT CTransportDefaultIntEx::get_InstList(IUnknown** result) {
    return AnswerValue(result, [&] { return GetImpl()->GetInstList(); });
}
