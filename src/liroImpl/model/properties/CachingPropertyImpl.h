#pragma once

#include <string>
#include <string_view>

#include "base/RefCounted.h"
#include "base/Variant.h"
#include "liroImpl/model/IPropertyImpl.h"
#include "liroImpl/model/properties/ObjectHolders.h"

namespace qo::qar::liroImpl {

// All about a property but its name and value. The defaults are those of a script's own property.
struct PropertyTraits {
    bool isDefault = false;
    enumDataType type = eNoType;  // eNoType takes any value.
    bool readOnly = false;
    std::wstring displayName = {};
};

// A copy of what a property holds, with the type under which it reaches the host.
struct PropertyValue {
    Variant value;
    enumDataType type = eNoType;
};

// A value that cannot be copied is Empty and has no type. Throws std::bad_alloc.
PropertyValue ReadProperty(IPropertyImpl& property);

// A property of the script's tree. It keeps its value as it was given, without converting it; of a time
// object it keeps a copy, and a read gives a new one.
class CachingPropertyImpl final : public RefCounted<IPropertyImpl> {
public:
    // The value is not tested against the type. Throws std::bad_alloc when it cannot be copied.
    CachingPropertyImpl(std::wstring_view name, const VARIANT& value, PropertyTraits traits);
    ~CachingPropertyImpl() override { LeaveHolders(); }

    void SetReadOnly(bool readOnly) { m_traits.readOnly = readOnly; }
    // Without any test. On failure the old value stays.
    HRESULT SetValue(const VARIANT& value);
    // Empties a value that is an object, or an array that may hold one. That may destroy the property.
    void ReleaseObjects() noexcept;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;
    bool get_Default() override { return m_traits.isDefault; }
    bool IsReadOnly() override { return m_traits.readOnly; }
    HRESULT get_Name(StringBase& name) override;
    HRESULT get_Value(VARIANT* value) override;
    HRESULT SetValueText(std::wstring_view text) override;
    HRESULT put_Value(const VARIANT& value) override;
    HRESULT get_DataType(enumDataType* type) override;
    HRESULT get_DisplayName(StringBase& name) override;
    HRESULT get_Values(std::uint32_t, VARIANT*) override { return E_NOTIMPL; }
    HRESULT get_Size(std::uint32_t*) override { return E_NOTIMPL; }
    bool get_Hidden() override { return false; }

private:
    void LeaveHolders() noexcept;

    std::wstring m_name;
    Variant m_value;
    PropertyTraits m_traits;
    ObjectHolders* m_holders = nullptr;
};

}  // namespace qo::qar::liroImpl
