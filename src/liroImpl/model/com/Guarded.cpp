#include "liroImpl/model/com/Guarded.h"

#include <new>
#include <stdexcept>

#include "datacache/ErrCode.h"
#include "util/file/Exception.h"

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
    } catch (const util::file::Exception& error) {
        if (error.Code() == util::file::tStatus::OutOfMemory)
            return E_OUTOFMEMORY;
        return error.Code() == util::file::tStatus::InvalidArgument ? E_INVALIDARG : E_UNEXPECTED;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT CopyText(std::wstring_view text, StringBase& out) noexcept {
    return Guarded([&] {
        out = text;
        return S_OK;
    });
}

}  // namespace qo::qar::com
