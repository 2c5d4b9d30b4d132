#pragma once

#include "base/WinApi.h"

namespace qo::pkl::osdep {

// A lock that the thread which holds it may enter again.
class CriticalSection {
public:
    CriticalSection() noexcept { InitializeCriticalSection(&m_section); }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;
    ~CriticalSection() { DeleteCriticalSection(&m_section); }

    void Enter() noexcept { EnterCriticalSection(&m_section); }
    bool TryEnter() noexcept { return TryEnterCriticalSection(&m_section) != FALSE; }
    void Leave() noexcept { LeaveCriticalSection(&m_section); }

    bool IsOwnedByCurrentThread() const noexcept {
        return HandleToULong(m_section.OwningThread) == GetCurrentThreadId();
    }

private:
    CRITICAL_SECTION m_section;
};

}  // namespace qo::pkl::osdep

namespace qo {

// The lock around the accessors of the automation objects. It lives until the library is unloaded.
pkl::osdep::CriticalSection& ProcessWideLock() noexcept;

// Holds a critical section for a scope.
class CriticalSectionLock {
public:
    explicit CriticalSectionLock(pkl::osdep::CriticalSection& section = ProcessWideLock()) noexcept
        : m_section(section) {
        m_section.Enter();
    }
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;
    ~CriticalSectionLock() { m_section.Leave(); }

private:
    pkl::osdep::CriticalSection& m_section;
};

}  // namespace qo

using qo::CriticalSectionLock;
