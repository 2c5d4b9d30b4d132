#pragma once

#include "base/WinApi.h"

namespace qo::script {

// Keeps COM initialised on this thread. A thread that the host has put into another kind of apartment stays
// as it is.
class ComApartment {
public:
    ComApartment() noexcept : m_entered(SUCCEEDED(CoInitialize(nullptr))) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        // On another thread the call would end an initialisation that is not ours.
        if (m_entered && m_thread == GetCurrentThreadId())
            CoUninitialize();
    }

private:
    bool m_entered;
    DWORD m_thread = GetCurrentThreadId();
};

}  // namespace qo::script
