/*
 * Keeps a block and its channels alive until the last counted reference goes, then has the members
 * leave from newest to oldest. Pool and list each unhook from the other, so either may be
 * destroyed first.
 */
#include "liroImpl/blocks/SharedReferencePool.h"

#include "liroImpl/blocks/SharingObject.h"

namespace qo::qar::liroImpl {

PoolList::~PoolList() {
    for (SharedReferencePool* pool : m_pools)
        pool->m_owner = nullptr;
}

SharedReferencePool::SharedReferencePool(PoolList& owner)
    : m_owner(&owner), m_ownEntry(owner.m_pools.insert(owner.m_pools.end(), this)) {}

SharedReferencePool::~SharedReferencePool() {
    if (m_owner)
        m_owner->m_pools.erase(m_ownEntry);
    // The block joined first and goes last, so that its channels never point at a freed block.
    while (!m_members.empty())
        m_members.back()->LeavePool();
}

SharedReferencePool::Entry SharedReferencePool::Join(SharingObject& member) {
    // Inserting first means that a failed allocation leaves the count untouched.
    const Entry entry = m_members.insert(m_members.end(), &member);
    AddRef();
    return entry;
}

void SharedReferencePool::Leave(Entry entry) noexcept {
    m_members.erase(entry);
}

void SharedReferencePool::AddRef() noexcept {
    ++m_count;
}

void SharedReferencePool::Release() noexcept {
    // At 0 no member has references of its own, so each LeavePool call in the destructor deletes
    // its member.
    if (--m_count == 0)
        delete this;
}

}  // namespace qo::qar::liroImpl
