#pragma once

#include <cstdint>

// The element types that a script names. A script can pass any number, so a value may be none of these.
enum enumDataType : std::int32_t {
    eNoType = 0,
    eI8 = 1,
    eI16 = 2,
    eI32 = 3,
    eI64 = 4,
    eByte = 5,
    eU16 = 6,
    eU32 = 7,
    eU64 = 8,
    eR32 = 9,
    eR64 = 10,
    eString = 23,
    eTime = 30,
};
