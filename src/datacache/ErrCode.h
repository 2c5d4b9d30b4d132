#pragma once

#include <cstdint>

namespace qo::qar::com {

// A failure inside the script's tree, thrown by value. The host does not know this type and never sees it.
enum class cErrCode : std::int32_t {
    kExit = 0,  // Leaves a run whose error is reported already.
    kNewerVersionNeeded = 1,
    kBadDataType = 20,
    kOutOfRange = 21,
    kBadCharacterFormat = 44,
    kBadArgument = 52,
    kCannotRead = 80,
    kOutOfMemory = 81,
    kEndOfText = 150,
    kEmptyName = 200,
};

}  // namespace qo::qar::com
