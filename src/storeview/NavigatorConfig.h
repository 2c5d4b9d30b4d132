#pragma once

#include "base/ComPtr.h"
#include "hostapi/store/IInstance.h"
#include "hostapi/store/IStore.h"

namespace qo::qar::liroImpl {

// The root of the host's navigator configuration for a store: from the named file or, when that name is
// empty, from the default file of the store's type. Null when there is none. Throws qo::qar::Exception.
ComPtr<IInstanceAccess> LoadNavigatorConfig(IStore& store, const StringBase& configFile);

}  // namespace qo::qar::liroImpl
