/*
 * Counts a member's own references and passes only the first and the last of them on to its pool,
 * so that the pool counts referenced members, not references.
 */
#include "liroImpl/blocks/SharingObject.h"

#include <memory>
#include <utility>

namespace qo::qar::liroImpl {

SharingObject::SharingObject(PoolList& owner) {
    auto pool = std::make_unique<SharedReferencePool>(owner);
    m_entry = pool->Join(*this);
    m_pool = pool.release();
}

SharingObject::SharingObject(SharedReferencePool& pool) : m_pool(&pool), m_entry(pool.Join(*this)) {}

SharingObject::~SharingObject() {
    // Only a member whose constructor threw is still in its pool.
    if (m_pool)
        LeavePool();
}

ULONG SharingObject::AddRefMember() noexcept {
    if (m_ownCount == 0)
        AddPoolReference();
    return ++m_ownCount;
}

ULONG SharingObject::ReleaseMember() noexcept {
    // Kept in a local because either branch below may destroy this object.
    const ULONG left = --m_ownCount;
    if (left == 0) {
        if (IsShared())
            ReleasePoolReference();
        else
            delete this;
    }
    return left;
}

void SharingObject::LeavePool() noexcept {
    // Cleared first so that the destructor, when run by the delete below, does not leave again.
    SharedReferencePool* const pool = std::exchange(m_pool, nullptr);
    if (!pool)
        return;
    // Must precede Release: a pool destroyed with this member still listed would loop forever,
    // since LeavePool now returns early for it.
    pool->Leave(m_entry);
    if (m_ownCount > 0)
        pool->Release();
    else
        delete this;
}

void SharingObject::AddPoolReference() noexcept {
    if (m_pool)
        m_pool->AddRef();
}

void SharingObject::ReleasePoolReference() noexcept {
    if (m_pool)
        m_pool->Release();
}

}  // namespace qo::qar::liroImpl
