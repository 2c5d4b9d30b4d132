#pragma once

#include "base/RefCounted.h"
#include "datacache/CoreLibrary.h"
#include "liroImpl/model/IChannelGroupImpl.h"
#include "liroImpl/model/IQARSimplifiedStoreImpl.h"
#include "storeview/IBrowseConfig.h"
#include "storeview/PropertyCollectionImpl.h"

namespace qo::qar::liroImpl {

// Where in a store an element was found.
struct ElementOrigin {
    IInstance& instance;
    IBrowseConfigEntity& entity;
    IQARElementImpl* parent;  // null when it was not reached from one
    IQARSimplifiedStoreImpl& store;
};

// An instance of another store as a read-only element with the interface `Interface`. It asks the host on
// demand, and keeps its parent and its store alive. Only get_Type lets a failure of the host through.
template <class Interface>
class tSimplifiedQARElementImpl : public RefCounted<Interface> {
public:
    explicit tSimplifiedQARElementImpl(const ElementOrigin& origin);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;

    HRESULT get_Name(StringBase& name) final;
    HRESULT get_Properties(IPropertyCollectionImpl** properties) final;
    HRESULT IsKindOf(std::wstring_view kind, bool* result) override;
    HRESULT get_Type(StringBase& kind) final;
    HRESULT get_Instance(IUnknown** hostInstance) final;
    HRESULT GetEntity(std::wstring_view entityName, IUnknown** hostInstance) final;
    // New elements on every call. It fails as a whole when one of them cannot be made.
    HRESULT get_Children(IQARElementsImpl** children) final;
    HRESULT IsContainer(bool* result) final;
    // Null for a root.
    HRESULT GetRelatedElement(IQARElementImpl** parent) final;
    HRESULT Refresh() final;

    HRESULT put_Name(StringBase&) final { return E_NOTIMPL; }
    HRESULT get_Path(StringBase&) final { return E_NOTIMPL; }
    HRESULT get_TransportDataCollection(ITransportDataCollectionImpl**) final { return E_NOTIMPL; }
    HRESULT Reserved1() final { return E_NOTIMPL; }
    HRESULT Reserved2() final { return E_NOTIMPL; }

protected:
    IInstance& GetHostInstance() const { return *m_instance; }
    // Null when the host failed to give it.
    IModel* GetModel() const { return m_model.Get(); }

    // May throw qo::qar::Exception.
    virtual HRESULT CreateChild(const ElementOrigin& origin, IQARElementImpl** child);

private:
    CoreLibraryUse m_coreLibrary;
    ComPtr<IQARSimplifiedStoreImpl> m_store;
    ComPtr<IBrowseConfigEntity> m_entity;
    ComPtr<IInstance> m_instance;
    ComPtr<IModel> m_model;
    ComPtr<CPropertyCollectionImpl> m_properties;
    ComPtr<IQARElementImpl> m_parent;
};

extern template class tSimplifiedQARElementImpl<IQARElementImpl>;
extern template class tSimplifiedQARElementImpl<IChannelGroupImpl>;
extern template class tSimplifiedQARElementImpl<IChannelImpl>;
extern template class tSimplifiedQARElementImpl<IImplicitChannelImpl>;

}  // namespace qo::qar::liroImpl
