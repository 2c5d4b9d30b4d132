#pragma once

#include <new>

#include "base/WinApi.h"

namespace qo::dispatch {

// A failure that nobody provided for. Every late-bound member raises "Unknown error." for it.
inline constexpr HRESULT kUnknownError = RPC_E_SERVERFAULT;

// The boundary towards the script engine and other COM callers: runs `body`, which returns an HRESULT, and
// lets no exception out.
template <class Body>
HRESULT Guard(Body&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return kUnknownError;
    }
}

}  // namespace qo::dispatch
