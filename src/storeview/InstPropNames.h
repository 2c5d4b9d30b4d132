#pragma once

#include <vector>

#include "base/ComPtr.h"
#include "hostapi/store/IInstance.h"

namespace qo::qar::liroImpl {

// An instance with the names of the attributes that its element lists as properties.
struct CInstPropNames {
    // The entity's attributes and then the instance's own, as far as the host gives them.
    explicit CInstPropNames(IInstance& hostInstance);

    ComPtr<IInstance> instance;
    std::vector<StringBase> names;
};

// An element shares this with its properties, so that they follow when it is refreshed.
using tListInstPropNames = std::vector<CInstPropNames>;

// These hold a channel's data, so they are given only to a script that names them.
bool IsBulkAttribute(const StringBase& name);

}  // namespace qo::qar::liroImpl
