#include "liroImpl/model/com/Guarded.h"

#include <new>
#include <stdexcept>

#include "datacache/ErrCode.h"

namespace qo::qar::com {

HRESULT ResultOfCurrentException() noexcept {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::length_error&) {
        return E_OUTOFMEMORY;
    } catch (cErrCode code) {
        if (code == cErrCode::kOutOfMemory)
            return E_OUTOFMEMORY;
        return code == cErrCode::kBadDataType ? DISP_E_TYPEMISMATCH : E_UNEXPECTED;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

}  // namespace qo::qar::com
