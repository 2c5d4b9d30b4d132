#include "automation/wrapper/Wrap.h"

namespace qo::automation {

ComPtr<IQARSimplifiedStore> WrapStore(qar::liroImpl::ISimplifiedStoreImpl*) {
    return nullptr;
}

ComPtr<IQARElements> WrapElements(qar::liroImpl::IQARElementsImpl*) {
    return nullptr;
}

}  // namespace qo::automation
