/*
 * Answers each request with E_NOTIMPL and leaves the out pointer unwritten.
 */
#include "liroImpl/blocks/IFileImpl.h"

namespace qo::qar::liroImpl {

HRESULT CreateFileImpl(const pkl::StringBase&, double, IFileImpl**) noexcept {
    return E_NOTIMPL;
}

}  // namespace qo::qar::liroImpl
