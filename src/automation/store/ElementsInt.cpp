#include "automation/store/ElementsInt.h"

#include <optional>

#include "automation/transport/ITransportDataImpl.h"
#include "automation/wrapper/Errors.h"

using namespace qo;
using namespace qo::automation;
using namespace qo::qar::liroImpl;

namespace {

// Nothing for a value that is no Boolean.
std::optional<bool> IsAscending(const VARIANT& order) {
    if (IsOmitted(order))
        return true;
    Variant flag;
    if (FAILED(flag.ConvertFrom(order, VT_BOOL)))
        return std::nullopt;
    return flag.boolVal != VARIANT_FALSE;
}

// The order is looked at first. Its name in the message says the opposite of what True does.
std::wstring BadSortArgument(const FailedCall& call) {
    return IsAscending(call.arguments[1]).has_value() ? L"Path" : L"Descending";
}

std::wstring TypeOfBadSortArgument(const FailedCall& call) {
    return IsAscending(call.arguments[1]).has_value() ? L"String" : L"Bool";
}

}  // namespace

ComPtr<IQARElements> automation::WrapElements(IQARElementsImpl* elements) {
    return MakeCom<CQARElementsInt>(elements);
}

const DispatchMap& CQARElementsInt::GetDispatchMap() const {
    using I = IQARElements;
    static const DispatchMap map({
        Member<&I::Add>(L"Add", 1, {kNotLoadedData}),
        Member<&I::Item>(L"Item", 2, kItemErrors).Locked(),
        Member<&I::Remove>(L"Remove", 3, kRemoveErrors).Locked().WithStatus(),
        Member<&I::get_Count>(L"Count", 4).Locked(),
        Member<&I::get__NewEnum>(L"_NewEnum", DISPID_NEWENUM).Locked(),
        Member<&I::RemoveAll>(L"RemoveAll", 6, kRemoveAllErrors).Locked().WithStatus(),
        Member<&I::get_TransportDataCollection>(L"TransportDataCollection", 7,
                                                {kNotLoadedData, kLoadingForbidden}),
        Member<&I::get_IsIncomplete>(L"IsIncomplete", 8, {kNotLoadedData}),
        Property<&I::get_MaxCount, &I::put_MaxCount>(L"MaxCount", 9, {kNotLoadedData}, {kNotLoadedData}),
        Member<&I::Sort>(L"Sort", 10,
                         {{DISP_E_TYPEMISMATCH, kMsgWrongArgumentType, BadSortArgument, MemberName,
                           TypeOfBadSortArgument}}),
    });
    return map;
}

HRESULT CQARElementsInt::WrapItem(ItemImpl* item, IDispatch** result) {
    return CCqarInterfaceFactory::Instance().CreateWrapper(item, result);
}

HRESULT CQARElementsInt::Add(IUnknown*, IQARElement**) {
    return E_NOTIMPL;
}

HRESULT CQARElementsInt::get_TransportDataCollection(ITransportDataCollection** result) {
    const CriticalSectionLock lock;
    return Forward(result, &Impl::get_TransportDataCollection, WrapTransportData);
}

HRESULT CQARElementsInt::get_IsIncomplete(BOOL* result) {
    const CriticalSectionLock lock;
    return Forward(result, &Impl::get_IsIncomplete);
}

HRESULT CQARElementsInt::get_MaxCount(LONG* result) {
    const CriticalSectionLock lock;
    return Forward(result, &Impl::get_MaxCount);
}

HRESULT CQARElementsInt::put_MaxCount(LONG value) {
    const CriticalSectionLock lock;
    return Call(&Impl::put_MaxCount, value);
}

HRESULT CQARElementsInt::Sort(VARIANT property, VARIANT ascending) {
    const CriticalSectionLock lock;
    const auto order = IsAscending(ascending);
    if (!order)
        return DISP_E_TYPEMISMATCH;
    if (IsOmitted(property))
        return Call(&Impl::Sort, *order);
    Variant name;
    if (qar::com::BaseVarType(property) != VT_BSTR || FAILED(name.ConvertFrom(property, VT_BSTR)) ||
        ViewOf(name.bstrVal).empty())
        return DISP_E_TYPEMISMATCH;
    return Call(&Impl::SortByProperty, ViewOf(name.bstrVal), *order);
}
