#pragma once

#include <cstdint>
#include <string_view>

#include "base/InterfaceId.h"
#include "base/StringBase.h"
#include "liroImpl/model/IPropertyImpl.h"

namespace qo::qar::liroImpl {

class IQARElementsImpl;
class ITransportDataCollectionImpl;

// An element of the script's tree or of another store. Whatever is handed out carries a reference for the
// receiver. QueryInterface answers the id of the element's own interface, but never IUnknown's.
class IQARElementImpl : public IUnknown {
public:
    static constexpr IID kIid = pkl::MakeGuid("{CB126AAA-71D7-45DD-B3F6-61A7C744231D}");

    virtual HRESULT get_Name(StringBase& name) = 0;
    // On success `name` holds the name actually given, which may have been made unique.
    virtual HRESULT put_Name(StringBase& name) = 0;
    virtual HRESULT get_Properties(IPropertyCollectionImpl** properties) = 0;
    virtual HRESULT IsKindOf(std::wstring_view kind, bool* result) = 0;
    virtual HRESULT get_Type(StringBase& kind) = 0;

    // Of the rest, the script's tree answers only IsContainer; all else is E_NOTIMPL there.
    virtual HRESULT get_Instance(IUnknown** hostInstance) = 0;
    virtual HRESULT GetEntity(std::wstring_view entityName, IUnknown** hostInstance) = 0;
    virtual HRESULT Reserved1() = 0;
    virtual HRESULT get_Children(IQARElementsImpl** children) = 0;
    virtual HRESULT IsContainer(bool* result) = 0;
    virtual HRESULT GetRelatedElement(IQARElementImpl** parent) = 0;
    virtual HRESULT get_Path(StringBase& path) = 0;
    virtual HRESULT get_TransportDataCollection(ITransportDataCollectionImpl** collection) = 0;
    virtual HRESULT Refresh() = 0;
    virtual HRESULT Reserved2() = 0;
};

// An element that cannot tell is not of the kind.
inline bool IsOfKind(IQARElementImpl& element, std::wstring_view kind) {
    bool result = false;
    return SUCCEEDED(element.IsKindOf(kind, &result)) && result;
}

// The elements at one level of another store.
class IQARElementsImpl : public com::tICollectionImpl<IQARElementImpl> {
public:
    virtual HRESULT get_TransportDataCollection(ITransportDataCollectionImpl** collection) = 0;
    virtual HRESULT get_MaxCount(std::int32_t* count) = 0;
    virtual HRESULT put_MaxCount(std::int32_t count) = 0;
    virtual HRESULT get_IsIncomplete(bool* result) = 0;
    virtual HRESULT Sort(bool ascending) = 0;
    virtual HRESULT SortByProperty(std::wstring_view name, bool ascending) = 0;
};

}  // namespace qo::qar::liroImpl
