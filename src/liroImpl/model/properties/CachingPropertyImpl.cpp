/*
 * Holds one named value and guards it on the way in and out. put_Value tests the read-only mark
 * and the type and then calls SetValue, which copies without those tests; the constructor calls
 * SetValue directly, so a read-only property can get its first value. Time objects are copied on
 * both storing and reading. A value that may hold objects also enters the property in the watching
 * ObjectHolders list, which the property must leave before it dies.
 */
#include "liroImpl/model/properties/CachingPropertyImpl.h"

#include <new>
#include <utility>

#include "liroImpl/model/com/CollectionImpl.h"
#include "liroImpl/model/com/Guarded.h"
#include "liroImpl/model/com/TimeVariant.h"
#include "liroImpl/model/com/VariantTypes.h"

namespace qo::qar::liroImpl {
namespace {

bool MayHoldObjects(const VARIANT& value) noexcept {
    // Any array counts, even one of plain numbers, so the test may say yes too often.
    return value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN || (value.vt & VT_ARRAY) != 0;
}

// A script changes a time object by setting its fields. So a property holds a time object of its own, which
// no script can reach, and every read hands out another: a time stays as it was when it was stored.
HRESULT CopyTime(Variant& value) noexcept {
    ComPtr<com::IQarTimeIntern> intern;
    // Tests the type first, because punkVal means something only for an object. A value that is no
    // time object stays as it is and counts as success.
    if ((value.vt != VT_DISPATCH && value.vt != VT_UNKNOWN) ||
        FAILED(com::QueryTimeIntern(value.punkVal, intern.Put())))
        return S_OK;
    ComPtr<IDispatch> copy;
    const HRESULT result = com::CreateTimeObject(*intern->GetTime(), copy.Put());
    if (SUCCEEDED(result))
        value = Variant(std::move(copy));
    return result;
}

}  // namespace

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
    return com::Guarded([&] {
        Variant copy;
        HRESULT result = copy.CopyFrom(com::FollowVariant(value));
        if (SUCCEEDED(result))
            result = CopyTime(copy);
        if (FAILED(result))
            return result;
        // Entering can throw, so it comes before the value is replaced, and the old value survives
        // a failure. The property stays in the list even when a plain value later replaces the
        // object.
        if (!m_holders && MayHoldObjects(copy))
            m_holders = ObjectHolders::Enter(*this);
        m_value = std::move(copy);
        return S_OK;
    });
}

void CachingPropertyImpl::ReleaseObjects() noexcept {
    // Leaves first, so that the loop in the list's destructor always gets on to another property.
    LeaveHolders();
    if (MayHoldObjects(m_value))
        std::exchange(m_value, Variant());
}

void CachingPropertyImpl::LeaveHolders() noexcept {
    // Clears the pointer before leaving, so the destructor can call this again after
    // ReleaseObjects without harm.
    if (m_holders)
        std::exchange(m_holders, nullptr)->Leave(*this);
}

HRESULT CachingPropertyImpl::QueryInterface(REFIID, void** out) {
    return com::RefuseQuery(out);
}

HRESULT CachingPropertyImpl::get_Name(StringBase& name) {
    return com::CopyText(m_name, name);
}

HRESULT CachingPropertyImpl::get_Value(VARIANT* value) {
    Variant copy;
    HRESULT result = copy.CopyFrom(m_value);
    if (SUCCEEDED(result))
        result = CopyTime(copy);
    *value = (SUCCEEDED(result) ? std::move(copy) : Variant()).Detach();
    return result;
}

HRESULT CachingPropertyImpl::SetValueText(std::wstring_view text) {
    // Goes through put_Value, so text too is refused by a read-only property or an unfitting type.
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
    // Without a declared type the answer follows the value held now, so it can change with each
    // write.
    if (*type == eNoType)
        com::VarTypeToDataType(*type, m_value);
    return S_OK;
}

HRESULT CachingPropertyImpl::get_DisplayName(StringBase& name) {
    return m_traits.displayName.empty() ? E_NOTIMPL : com::CopyText(m_traits.displayName, name);
}

}  // namespace qo::qar::liroImpl
