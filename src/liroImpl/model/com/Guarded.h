#pragma once

#include <string_view>

#include "base/StringBase.h"
#include "base/WinApi.h"

namespace qo::qar::com {

// For a catch block: the code for the exception in flight. A failed or oversized allocation is E_OUTOFMEMORY,
// cErrCode::kBadDataType is DISP_E_TYPEMISMATCH, an argument that the file library refuses E_INVALIDARG,
// anything else E_UNEXPECTED.
HRESULT ResultOfCurrentException() noexcept;

// Runs an operation that answers an HRESULT, and lets no exception out.
template <class Operation>
HRESULT Guarded(Operation&& operation) noexcept {
    try {
        return operation();
    } catch (...) {
        return ResultOfCurrentException();
    }
}

// Fills an out argument with a text.
HRESULT CopyText(std::wstring_view text, StringBase& out) noexcept;

}  // namespace qo::qar::com
