#pragma once

#include "base/StringBase.h"
#include "liroImpl/model/IQARElementImpl.h"

namespace qo::qar {
struct IInstance;
}

namespace qo::qar::liroImpl {

// The read-only view of another store.
class ISimplifiedStoreImpl : public IUnknown {
public:
    virtual HRESULT ReservedSlot3() = 0;
    virtual HRESULT ReservedSlot4() = 0;
    virtual HRESULT ReservedSlot5() = 0;
    virtual HRESULT GetStoreName(StringBase& name) = 0;
    virtual HRESULT get_PluginName(StringBase& name) = 0;
    virtual HRESULT get_Parameters(StringBase& parameters) = 0;
    // The path of the store's data file.
    virtual HRESULT get_FileInfo(StringBase& path) = 0;
    virtual HRESULT get_ConfigFileName(StringBase& name) = 0;
    virtual HRESULT get_Children(IQARElementsImpl** children) = 0;
    virtual HRESULT Close() = 0;
};

class IBrowseConfigEntity;

// The same, as its elements see it.
class IQARSimplifiedStoreImpl : public ISimplifiedStoreImpl {
public:
    virtual HRESULT CreateElement(IInstance* hostInstance, IBrowseConfigEntity* entity,
                                  IQARElementImpl* parent, IQARElementImpl** element) = 0;
};

// Opens a store through the host. An empty `configFile` means none. The store view supplies it.
HRESULT OpenSimplifiedStore(const StringBase& pluginName, const StringBase& parameter,
                            const StringBase& configFile, IQARSimplifiedStoreImpl** store);

}  // namespace qo::qar::liroImpl
