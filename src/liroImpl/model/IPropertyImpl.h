#pragma once

#include <cstdint>
#include <string_view>

#include "base/StringBase.h"
#include "datacache/EnumDataType.h"
#include "liroImpl/model/com/ICollectionImpl.h"

namespace qo::qar::liroImpl {

// A named value of an element.
class IPropertyImpl : public IUnknown {
public:
    // True for a property that the element itself defines, false for the script's own.
    virtual bool get_Default() = 0;
    virtual bool IsReadOnly() = 0;
    virtual HRESULT get_Name(StringBase& name) = 0;
    virtual HRESULT get_Value(VARIANT* value) = 0;
    // The setters answer E_ACCESSDENIED when it is read-only, and DISP_E_TYPEMISMATCH for a value that its
    // declared type refuses.
    virtual HRESULT SetValueText(std::wstring_view text) = 0;
    virtual HRESULT put_Value(const VARIANT& value) = 0;
    virtual HRESULT get_DataType(enumDataType* type) = 0;
    // E_NOTIMPL when it has none.
    virtual HRESULT get_DisplayName(StringBase& name) = 0;
    // Only the properties of another store have several values; the tree's answer E_NOTIMPL.
    virtual HRESULT get_Values(std::uint32_t index, VARIANT* value) = 0;
    virtual HRESULT get_Size(std::uint32_t* count) = 0;
    virtual bool get_Hidden() = 0;
};

// The properties of an element. Removing a default property is E_ACCESSDENIED.
class IPropertyCollectionImpl : public com::tINamedCollectionImpl<IPropertyImpl> {
public:
    static constexpr IID kIid = pkl::MakeGuid("{AAFC79CB-D459-4C91-B977-711E16931425}");

    // Adding a name that exists sets the value of that property.
    virtual HRESULT AddText(std::wstring_view name, std::wstring_view text, IPropertyImpl** property) = 0;
    virtual HRESULT Add(std::wstring_view name, const VARIANT& value, IPropertyImpl** property) = 0;
    // Copies all that can be copied, each under the prefix and its name. E_NOTIMPL before version 1.5.
    virtual HRESULT AddProperties(IPropertyCollectionImpl* source, std::wstring_view prefix) = 0;
};

}  // namespace qo::qar::liroImpl
