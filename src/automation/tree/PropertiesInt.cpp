/*
 * Lets scripts read, add and remove the properties of an element and copy in those of another. A
 * property that the implementation returns is wrapped in a CPropertyInt. Copying has two
 * entrances, AddPropertiesOf for scripts and AddProperties for callers of the interface, and they
 * differ only in the code for a null collection.
 */
#include "automation/tree/PropertiesInt.h"

#include "automation/tree/PropertyInt.h"
#include "automation/wrapper/Errors.h"

using namespace qo;
using namespace qo::automation;
using namespace qo::qar::liroImpl;

namespace {

constexpr ErrorRow kAddErrors[] = {
    kNotLoadedData,
    {E_POINTER, kMsgInvalidArgumentText, L"NULL", L"Name", MemberName},
    {E_INVALIDARG, kMsgInvalidArgumentText, Argument<0>, L"Name", MemberName},
    {DISP_E_TYPEMISMATCH, kMsgInvalidPropertyType, VarTypeOfArgument<1>},
    {E_ACCESSDENIED, kMsgPropertyExists, Argument<0>},
};
// Nothing arrives here as DISP_E_TYPEMISMATCH, since the script's entry is AddPropertiesOf, and so
// shares its message with an object that is no property collection.
constexpr ErrorRow kAddPropertiesErrors[] = {
    {E_NOTIMPL, kMsgNeedsVersion, MemberName, L"1.5"},
    {E_POINTER, kMsgInvalidArgumentValue, L"NULL", L"Properties", MemberName},
    {DISP_E_TYPEMISMATCH, kMsgWrongArgumentType, L"Properties", MemberName, L"IProperties"},
    {E_ACCESSDENIED, kMsgNotLoadedData},
};

}  // namespace

ComPtr<IProperties> automation::WrapProperties(IPropertyCollectionImpl* properties) {
    return MakeCom<CPropertiesInt>(properties);
}

const DispatchMap& CPropertiesInt::GetDispatchMap() const {
    static const DispatchMap map({
        Member<&IProperties::Add>(L"Add", 1, kAddErrors),
        Member<&IProperties::Item>(L"Item", 2, kItemErrors).Locked(),
        Member<&IProperties::Remove>(L"Remove", 3, kRemoveErrors).Locked().WithStatus(),
        Member<&IProperties::get_Count>(L"Count", 4).Locked(),
        Member<&IProperties::RemoveAll>(L"RemoveAll", 5, kRemoveAllErrors).Locked().WithStatus(),
        Member<&IProperties::Exists>(L"Exists", 6).Locked(),
        Member<&IProperties::get__NewEnum>(L"_NewEnum", DISPID_NEWENUM).Locked(),
        Member<&CPropertiesInt::AddPropertiesOf>(L"AddProperties", 7, kAddPropertiesErrors).WithCode(),
    });
    return map;
}

HRESULT CPropertiesInt::WrapItem(ItemImpl* item, IDispatch** result) {
    return SetResult(result, MakeCom<CPropertyInt>(item));
}

HRESULT CPropertiesInt::Add(BSTR name, VARIANT value, IProperty** result) {
    const auto add = [&](ItemImpl** property) {
        // A null name is refused here, because NameFrom would turn it into an empty text.
        return name ? GetImpl()->Add(NameFrom(name), value, property) : E_POINTER;
    };
    return AnswerWrapped<ItemImpl>(result, add, kNew<CPropertyInt>);
}

HRESULT CPropertiesInt::AddProperties(IProperties* properties, VARIANT prefix) {
    const auto source = Query<IPropertyCollectionImpl>(properties);
    // The query gives null for a missing object as well as for a foreign one, so the argument
    // itself decides between the two codes.
    if (!source)
        return properties ? DISP_E_TYPEMISMATCH : E_POINTER;
    Variant text;
    // VARIANT_LOCALBOOL turns a Boolean prefix into the local language's word for it.
    const bool hasPrefix = SUCCEEDED(text.ConvertFrom(prefix, VT_BSTR, VARIANT_LOCALBOOL));
    return Call(&Impl::AddProperties, source.Get(), NameFrom(hasPrefix ? text.bstrVal : nullptr));
}

HRESULT CPropertiesInt::AddPropertiesOf(IProperties* properties, VARIANT prefix) {
    return properties ? AddProperties(properties, prefix) : DISP_E_TYPEMISMATCH;
}
