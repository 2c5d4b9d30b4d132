/*
 * Gives the elements of the script's tree one shared base for kind, version and properties, and
 * answers E_NOTIMPL to calls they do not support. The constructor builds the property collection
 * from the built-in list, the name and the version. The concrete class reads its name back through
 * that collection's name property, so the element and its properties share one name.
 */
#pragma once

#include <string_view>

#include "base/StringCompare.h"
#include "liroImpl/model/IQARElementImpl.h"
#include "liroImpl/model/properties/CachingPropertiesImpl.h"

namespace qo::qar::liroImpl {

// What the root, the groups and the channels share: their kind, the plug-in version and their properties. It
// leaves IUnknown and the name to the concrete element.
template <class I>
class tKorvileElementImpl : public I {
public:
    // `kind` is one of ElementKinds.h.
    tKorvileElementImpl(std::wstring_view kind, const BuiltInProperties& builtIns, std::wstring_view name,
                        double version)
        : m_kind(kind),
          m_version(version),
          m_properties(MakeCom<CachingPropertiesImpl>(builtIns, name, version)) {}

    HRESULT get_Properties(IPropertyCollectionImpl** properties) override {
        return HandOut(m_properties.Get(), properties);
    }

    // The whole text must match, apart from case: an element of kind "implicit_linear
    // aomeasurementquantity" answers false to "aomeasurementquantity".
    HRESULT IsKindOf(std::wstring_view kind, bool* result) override {
        *result = kind == m_kind || pkl::EqualsNoCase(kind, m_kind);
        return S_OK;
    }

    HRESULT get_Type(StringBase& kind) override { return com::CopyText(m_kind, kind); }

    HRESULT IsContainer(bool* result) override {
        *result = true;
        return S_OK;
    }

    // A concrete element that can be renamed must override this.
    HRESULT put_Name(StringBase&) override { return E_NOTIMPL; }
    HRESULT get_Instance(IUnknown**) override { return E_NOTIMPL; }
    HRESULT GetEntity(std::wstring_view, IUnknown**) override { return E_NOTIMPL; }
    HRESULT Reserved1() override { return E_NOTIMPL; }
    HRESULT get_Children(IQARElementsImpl**) override { return E_NOTIMPL; }
    HRESULT GetRelatedElement(IQARElementImpl**) override { return E_NOTIMPL; }
    HRESULT get_Path(StringBase&) override { return E_NOTIMPL; }
    HRESULT get_TransportDataCollection(ITransportDataCollectionImpl**) override { return E_NOTIMPL; }
    HRESULT Refresh() override { return E_NOTIMPL; }
    HRESULT Reserved2() override { return E_NOTIMPL; }

protected:
    // Protected, so that outside code cannot delete an element through this type; its reference
    // count ends its life.
    ~tKorvileElementImpl() = default;

    double Version() const { return m_version; }
    CachingPropertyImpl& NameProperty() const { return m_properties->NameProperty(); }

private:
    // A view and not a copy, so the text must outlive the element, as the constants of
    // ElementKinds.h do.
    std::wstring_view m_kind;
    double m_version;
    ComPtr<CachingPropertiesImpl> m_properties;
};

}  // namespace qo::qar::liroImpl
