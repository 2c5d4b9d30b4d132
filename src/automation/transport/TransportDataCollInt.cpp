#include "automation/transport/TransportDataCollInt.h"

#include "automation/transport/TransportDataInt.h"
#include "automation/wrapper/Errors.h"
#include "automation/wrapper/Wrap.h"
#include "datacache/ErrCode.h"

using namespace qo;
using namespace qo::automation;
using namespace qo::transportData;

ComPtr<ITransportDataCollection> automation::WrapTransportData(
    qar::liroImpl::ITransportDataCollectionImpl* collection) {
    return MakeCom<CTransportDataCollIntExQar>(collection);
}

const DispatchMap& CTransportDataCollIntEx::GetDispatchMap() const {
    using I = ITransportDataCollection;
    static const DispatchMap map({
        Member<&I::Add>(
            L"Add", 1,
            {{E_INVALIDARG, kMsgInvalidArgumentText, Argument<1>, L"FormatIdentifier", MemberName}}),
        Member<&I::Item>(L"Item", 2, kItemErrors).Locked(),
        Member<&I::Remove>(L"Remove", 3, kRemoveErrors).Locked().WithStatus(),
        Member<&I::get_Count>(L"Count", 4).Locked(),
        Member<&I::get__NewEnum>(L"_NewEnum", DISPID_NEWENUM).Locked(),
        Member<&I::RemoveAll>(L"RemoveAll", 5, kRemoveAllErrors).Locked().WithStatus(),
        Member<&I::get_DataObject>(L"DataObject", 6, {kLoadingForbidden}),
    });
    return map;
}

HRESULT CTransportDataCollIntEx::Add(enumTransportDataType dataType, BSTR formatIdentifier,
                                     ITransportData** result) {
    return AnswerItem(result, [&](ItemImpl** item) {
        if (!formatIdentifier)
            return E_INVALIDARG;
        try {
            *item = GetImpl()->Add(dataType, StringBase(NameFrom(formatIdentifier)));
        } catch (qar::com::cErrCode code) {
            return code == qar::com::cErrCode::kBadArgument ? E_INVALIDARG : E_UNEXPECTED;
        }
        return *item ? S_OK : E_OUTOFMEMORY;
    });
}

HRESULT CTransportDataCollIntEx::get_DataObject(IUnknown** result) {
    return Forward(result, &Impl::DataObject);
}

HRESULT CTransportDataCollIntEx::WrapItem(ItemImpl* item, IDispatch** result) {
    if (!item->IsOfDataType(eText))
        return E_UNEXPECTED;
    return SetResult(result, MakeCom<CTransportTextIntEx>(static_cast<ITransportTextImpl*>(item)));
}

HRESULT CTransportDataCollIntExQar::WrapItem(ItemImpl* item, IDispatch** result) {
    if (!item->IsOfDataType(eDefault))
        return CTransportDataCollIntEx::WrapItem(item, result);
    return SetResult(result, MakeCom<CTransportDefaultIntEx>(static_cast<ITransportDefaultImpl*>(item)));
}
