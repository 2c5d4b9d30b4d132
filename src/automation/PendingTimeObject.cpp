/*
 * Answers a request for a time object with E_OUTOFMEMORY and leaves the output pointer untouched.
 */
#include "liroImpl/model/com/IQarTimeIntern.h"

namespace qo::qar::com {

HRESULT CreateTimeObject(const DataCache::ToTimeDa&, IDispatch**) noexcept {
    return E_OUTOFMEMORY;
}

}  // namespace qo::qar::com
