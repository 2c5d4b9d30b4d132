#pragma once

#include <cstdint>

namespace qo::qar::com {

// A failure inside the script's tree, thrown by value. The host does not know this type and never sees it.
enum class cErrCode : std::int32_t {
    kBadDataType = 20,
    kOutOfMemory = 81,
};

}  // namespace qo::qar::com
