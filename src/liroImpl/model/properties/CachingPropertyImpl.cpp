#include "liroImpl/model/properties/CachingPropertyImpl.h"

#include <new>
#include <utility>

#include "liroImpl/model/com/CollectionImpl.h"
#include "liroImpl/model/com/Guarded.h"
#include "liroImpl/model/com/VariantTypes.h"

namespace qo::qar::liroImpl {

PropertyValue ReadProperty(IPropertyImpl& property) {
    PropertyValue held;
    const HRESULT result = property.get_Value(held.value.Put());
    if (result == E_OUTOFMEMORY)
        throw std::bad_alloc();
    if (SUCCEEDED(result))
        property.get_DataType(&held.type);
    return held;
}

CachingPropertyImpl::CachingPropertyImpl(std::wstring_view name, const VARIANT& value, PropertyTraits traits)
    : m_name(name), m_traits(std::move(traits)) {
    if (FAILED(SetValue(value)))
        throw std::bad_alloc();
}

HRESULT CachingPropertyImpl::SetValue(const VARIANT& value) {
    return m_value.CopyFrom(com::FollowVariant(value));
}

void CachingPropertyImpl::ReleaseObjects() noexcept {
    if (m_value.vt == VT_DISPATCH || m_value.vt == VT_UNKNOWN || (m_value.vt & VT_ARRAY) != 0)
        m_value = Variant();
}

HRESULT CachingPropertyImpl::QueryInterface(REFIID, void** out) {
    return com::RefuseQuery(out);
}

HRESULT CachingPropertyImpl::get_Name(StringBase& name) {
    return com::CopyText(m_name, name);
}

HRESULT CachingPropertyImpl::get_Value(VARIANT* value) {
    VariantInit(value);
    return VariantCopy(value, &m_value);
}

HRESULT CachingPropertyImpl::SetValueText(std::wstring_view text) {
    return com::Guarded([&] { return put_Value(Variant(text)); });
}

HRESULT CachingPropertyImpl::put_Value(const VARIANT& value) {
    if (m_traits.readOnly)
        return E_ACCESSDENIED;
    if (bool empty = false;
        m_traits.type != eNoType && !com::IsVariantOfDataType(m_traits.type, empty, value))
        return DISP_E_TYPEMISMATCH;
    return SetValue(value);
}

HRESULT CachingPropertyImpl::get_DataType(enumDataType* type) {
    *type = m_traits.type;
    if (*type == eNoType)
        com::VarTypeToDataType(*type, m_value);
    return S_OK;
}

HRESULT CachingPropertyImpl::get_DisplayName(StringBase& name) {
    return m_traits.displayName.empty() ? E_NOTIMPL : com::CopyText(m_traits.displayName, name);
}

}  // namespace qo::qar::liroImpl
