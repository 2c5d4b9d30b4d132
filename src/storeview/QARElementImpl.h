#pragma once

#include <memory>

#include "datacache/CoreLibrary.h"
#include "liroImpl/model/IChannelGroupImpl.h"
#include "storeview/ElementsCollectionImpl.h"
#include "storeview/IBrowseConfig.h"
#include "storeview/PropertyCollectionImpl.h"

namespace qo::qar::liroImpl {

// An instance of another store as a read-only element with the interface `Interface`. It asks the host on
// demand. Only get_Type lets a failure of the host through.
template <class Interface>
class tQARElementImpl : public Interface {
public:
    tQARElementImpl(IInstance& instance, IBrowseConfigEntity& entity);

    HRESULT get_Name(StringBase& name) final;
    HRESULT get_Properties(IPropertyCollectionImpl** properties) final;
    HRESULT IsKindOf(std::wstring_view kind, bool* result) override;
    HRESULT get_Type(StringBase& kind) final;
    HRESULT get_Instance(IUnknown** hostInstance) final;
    HRESULT GetEntity(std::wstring_view entityName, IUnknown** hostInstance) final;
    // New elements on every call. It fails as a whole when one of them cannot be made.
    HRESULT get_Children(IQARElementsImpl** children) final;
    HRESULT IsContainer(bool* result) final;
    // A new element for the parent that the host knows; null for a root.
    HRESULT GetRelatedElement(IQARElementImpl** parent) override;
    HRESULT Refresh() final;

    HRESULT put_Name(StringBase&) final { return E_NOTIMPL; }
    HRESULT get_Path(StringBase&) final { return E_NOTIMPL; }
    HRESULT get_TransportDataCollection(ITransportDataCollectionImpl**) final { return E_NOTIMPL; }
    HRESULT Reserved1() final { return E_NOTIMPL; }
    HRESULT Reserved2() final { return E_NOTIMPL; }

protected:
    ~tQARElementImpl() = default;

    IInstance& GetHostInstance() const { return *m_instance; }
    IBrowseConfigEntity& GetBrowseEntity() const { return *m_entity; }
    // Null when the host failed to give it.
    IModel* GetModel() const { return m_model.Get(); }

private:
    // Lists the names of the properties, unless they are listed.
    void LoadInstance();
    static ComPtr<CElementsCollectionImpl> NewChildCollection() { return MakeCom<CElementsCollectionImpl>(); }

    // These may throw qo::qar::Exception.
    virtual HRESULT CreateChild(IInstance& instance, IBrowseConfigEntity& entity,
                                IQARElementImpl** child) = 0;
    virtual HRESULT CreateRelated(IInstance& instance, IQARElementImpl** parent) = 0;

    CoreLibraryUse m_coreLibrary;
    ComPtr<IBrowseConfigEntity> m_entity;
    ComPtr<IInstance> m_instance;
    ComPtr<IModel> m_model;
    std::shared_ptr<tListInstPropNames> m_names = std::make_shared<tListInstPropNames>();
    ComPtr<CPropertyCollectionImpl> m_properties;
};

extern template class tQARElementImpl<IQARElementImpl>;
extern template class tQARElementImpl<IChannelGroupImpl>;
extern template class tQARElementImpl<IChannelImpl>;
extern template class tQARElementImpl<IImplicitChannelImpl>;

}  // namespace qo::qar::liroImpl
