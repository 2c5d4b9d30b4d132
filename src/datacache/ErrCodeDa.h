#pragma once

#include <cstdint>

namespace DataCache {

// The codes that the host knows. A failure is thrown to it by value, bare or inside a ToIntMsgDa.
enum class cErrCodeDa : std::uint32_t {
    kNone = 0,    // as a status
    kFailed = 0,  // when thrown: a failure without a more specific code
    kNotSupported = 1,
    kOutOfRange = 14,
    kBadReference = 16,
    kBadDataType = 20,
    kNoData = 21,
    kTypeMismatch = 23,
    kNullData = 26,
    kUnknownEntity = 31,
    kUnknownInstance = 34,
    kInvalidHandle = 37,
    kDuplicateEntity = 42,
    kEntryPointMissing = 60,
    kNoHost = 62,
    kWrongState = 65,
    kScriptFailed = 65,
    kUnavailable = 69,
    kReadFailed = 71,
    kOutOfMemory = 81,
    kNoHostData = 82,
    kUnknownFileFormat = 86,
    kUnknownReason = 157,
};

}  // namespace DataCache
