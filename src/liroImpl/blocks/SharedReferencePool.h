#pragma once

#include <cstdint>
#include <list>

namespace qo::qar::liroImpl {

class SharedReferencePool;
class SharingObject;

// A file object's pools, one for each of its blocks. A pool that is still held outlives the list.
class PoolList {
public:
    PoolList() = default;
    PoolList(const PoolList&) = delete;
    PoolList& operator=(const PoolList&) = delete;
    ~PoolList();

private:
    friend SharedReferencePool;

    std::list<SharedReferencePool*> m_pools;
};

// Gives a block and its channels one lifetime, since they point at each other without counting. The pool
// counts those of its members that are referenced, and goes with all of them when none is.
class SharedReferencePool final {
public:
    using Entry = std::list<SharingObject*>::iterator;

    // Owns itself, from the first member's joining on.
    explicit SharedReferencePool(PoolList& owner);
    SharedReferencePool(const SharedReferencePool&) = delete;
    SharedReferencePool& operator=(const SharedReferencePool&) = delete;
    ~SharedReferencePool();

    // Adds a member that is referenced, and counts it.
    Entry Join(SharingObject& member);
    // Forgets a member; the count is the caller's business.
    void Leave(Entry entry) noexcept;

    void AddRef() noexcept;
    void Release() noexcept;

private:
    friend PoolList;

    std::uint32_t m_count = 0;
    std::list<SharingObject*> m_members;
    PoolList* m_owner;
    std::list<SharedReferencePool*>::iterator m_ownEntry;
};

}  // namespace qo::qar::liroImpl
