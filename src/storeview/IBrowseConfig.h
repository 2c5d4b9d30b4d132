#pragma once

#include <cstdint>

#include "base/ComPtr.h"
#include "base/StringBase.h"
#include "hostapi/store/IModel.h"
#include "hostapi/store/IStore.h"

namespace qo::qar::liroImpl {

// How the instances of one entity are browsed. Its configuration must outlive it.
//
// The walks, here and in IBrowseConfig, give null or the empty text past the end. The paths and the entities
// have a cursor each.
class IBrowseConfigEntity : public IUnknown {
public:
    // Leads from the store to a root's instances, and from a parent instance to a child's.
    virtual StringBase GetPath() = 0;
    // The entity's name. Throws qo::qar::Exception.
    virtual StringBase GetName() = 0;
    // The attribute that names an instance.
    virtual StringBase GetRepresentedBy() = 0;

    virtual bool HasChildren() = 0;
    virtual std::uint32_t GetChildCount() = 0;
    virtual StringBase GetFirstChildPath() = 0;
    virtual ComPtr<IBrowseConfigEntity> GetFirstChild() = 0;
    virtual StringBase GetNextChildPath() = 0;
    virtual ComPtr<IBrowseConfigEntity> GetNextChild() = 0;

    // These and the last three have no function, and give constant answers.
    virtual StringBase Reserved1() = 0;
    virtual StringBase Reserved2() = 0;
    virtual bool Reserved3() = 0;
    virtual std::uint32_t Reserved4() = 0;
    virtual std::uint32_t Reserved5() = 0;

    // Empty for a root, and when the host knows no way back.
    virtual StringBase GetParentRelation() = 0;
    virtual ComPtr<IBrowseConfigEntity> GetParent() = 0;

    virtual HRESULT Reserved6() = 0;
    virtual void Reserved7() = 0;
    virtual void Reserved8() = 0;
};

// Where browsing a store starts, and which relations it follows. The entities may form cycles.
class IBrowseConfig : public IUnknown {
public:
    // The first one that was made for the host's entity, or null.
    virtual ComPtr<IBrowseConfigEntity> GetEntityByName(const StringBase& name) = 0;
    virtual ComPtr<IBrowseConfigEntity> GetEntity(IEntity* hostEntity) = 0;

    virtual std::uint32_t GetRootCount() = 0;
    virtual StringBase GetFirstRootPath() = 0;
    virtual ComPtr<IBrowseConfigEntity> GetFirstRoot() = 0;
    virtual StringBase GetNextRootPath() = 0;
    virtual ComPtr<IBrowseConfigEntity> GetNextRoot() = 0;
};

// Reads the named configuration file, else the default one of the store's type. Without either it browses
// from the tests down to the quantities. Throws qo::qar::Exception.
ComPtr<IBrowseConfig> CreateBrowseConfig(IStore& store, const StringBase& configFile);

}  // namespace qo::qar::liroImpl
