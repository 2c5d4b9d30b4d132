/*
 * Converts between what the file code works with and what a script can receive or pass: exceptions
 * become HRESULTs, and doubles become unsigned 64-bit numbers if they fit.
 */
#include "automation/file/FileCalls.h"

#include "datacache/ErrCode.h"
#include "liroImpl/model/com/Guarded.h"

namespace qo::automation {

HRESULT ResultOfFileException() noexcept {
    using qar::com::cErrCode;
    try {
        // Rethrows the exception being handled in order to sort it by type, so call this only from
        // within a catch block; elsewhere it would end the process.
        throw;
    } catch (cErrCode code) {
        switch (code) {
        case cErrCode::kEndOfText:
            return S_OK;
        case cErrCode::kNewerVersionNeeded:
            return E_NOTIMPL;
        case cErrCode::kBadDataType:
        case cErrCode::kOutOfRange:
            return E_INVALIDARG;
        case cErrCode::kEmptyName:
            return E_FAIL;
        default:
            return qar::com::ResultOfCurrentException();
        }
    } catch (...) {
        return qar::com::ResultOfCurrentException() == E_OUTOFMEMORY ? E_OUTOFMEMORY : kUnknownError;
    }
}

std::optional<std::uint64_t> ToUnsigned64(double value) noexcept {
    constexpr double kLimit = 0x1p64;
    // NaN fails both comparisons. The limit is 2^64 because a double holds it exactly, whereas
    // UINT64_MAX would be rounded up to it.
    if (value >= 0 && value < kLimit)
        return static_cast<std::uint64_t>(value);
    return std::nullopt;
}

}  // namespace qo::automation
