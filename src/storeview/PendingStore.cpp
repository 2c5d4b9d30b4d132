/*
 * Answers every request to open a simplified store with E_UNEXPECTED, without writing the output
 * pointer.
 */
#include "liroImpl/model/IQARSimplifiedStoreImpl.h"

namespace qo::qar::liroImpl {

HRESULT OpenSimplifiedStore(const StringBase&, const StringBase&, const StringBase&,
                            IQARSimplifiedStoreImpl**) {
    return E_UNEXPECTED;
}

}  // namespace qo::qar::liroImpl
