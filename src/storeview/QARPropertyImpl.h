/*
 * Holds one attribute as a property that can be read but not changed. Its description is fixed at
 * construction, while the values stay behind IAttributeValues and are converted on each request.
 * Attempts to set a value are answered with E_ACCESSDENIED.
 */
#pragma once

#include <utility>

#include "base/RefCounted.h"
#include "datacache/CoreLibrary.h"
#include "hostapi/store/IInstance.h"
#include "liroImpl/model/IPropertyImpl.h"

namespace qo::qar::liroImpl {

// An attribute of another store as a read-only property, which may have several values or none.
class CQARPropertyImpl final : public RefCounted<IPropertyImpl> {
public:
    struct Description {
        StringBase name;
        enumDataType type = eNoType;
        // Bounds the index in get_Values. It is not compared with the values at construction, so
        // whoever fills it must give their true number.
        std::uint32_t count = 0;
        bool isDefault = false;
        bool isHidden = false;
    };

    CQARPropertyImpl(ComPtr<IAttributeValues> values, Description description)
        : m_values(std::move(values)), m_description(std::move(description)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override;
    HRESULT get_Name(StringBase& name) override;
    // The first value; Null when it has none.
    HRESULT get_Value(VARIANT* value) override;
    HRESULT get_Values(std::uint32_t index, VARIANT* value) override;
    HRESULT get_DataType(enumDataType* type) override;
    HRESULT get_Size(std::uint32_t* count) override;
    bool get_Default() override { return m_description.isDefault; }
    bool get_Hidden() override { return m_description.isHidden; }

    bool IsReadOnly() override { return true; }
    HRESULT SetValueText(std::wstring_view) override { return E_ACCESSDENIED; }
    HRESULT put_Value(const VARIANT&) override { return E_ACCESSDENIED; }
    HRESULT get_DisplayName(StringBase&) override { return E_NOTIMPL; }

private:
    // Being the first member, it is destroyed last, after the values and the description.
    CoreLibraryUse m_coreLibrary;
    ComPtr<IAttributeValues> m_values;
    Description m_description;
};

}  // namespace qo::qar::liroImpl
