#pragma once

#include "base/WinApi.h"
#include "liroImpl/blocks/SharedReferencePool.h"

namespace qo::qar::liroImpl {

// A member of a pool, which is a block or one of its channels, with the count of its own references. It
// starts with its creator's reference. In a pool it outlives its last reference and can be referenced again.
class SharingObject {
public:
    SharingObject(const SharingObject&) = delete;
    SharingObject& operator=(const SharingObject&) = delete;

    bool IsShared() const noexcept { return m_pool != nullptr; }
    SharedReferencePool* GetPool() const noexcept { return m_pool; }

protected:
    // Founds a pool.
    explicit SharingObject(PoolList& owner);
    explicit SharingObject(SharedReferencePool& pool);
    virtual ~SharingObject();

    // The bodies of the member's AddRef and Release.
    ULONG AddRefMember() noexcept;
    ULONG ReleaseMember() noexcept;

    // From now on the member lives by its own count: when that is 0, it is gone on return.
    void LeavePool() noexcept;

private:
    friend SharedReferencePool;

    void AddPoolReference() noexcept;
    void ReleasePoolReference() noexcept;

    ULONG m_ownCount = 1;
    SharedReferencePool* m_pool = nullptr;
    SharedReferencePool::Entry m_entry;
};

}  // namespace qo::qar::liroImpl
