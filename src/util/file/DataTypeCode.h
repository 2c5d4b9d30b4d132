#pragma once

#include <cstdint>

namespace qo::util::file {

// The element type of a value in a file.
enum class DataTypeCode : std::int32_t {
    None = -1,  // a type that the file library has no code for, such as a time
    Int8 = 1,
    Int16 = 2,
    Int32 = 3,
    Int64 = 4,
    Float32 = 5,
    Float64 = 6,
    String = 7,
    Bytes16 = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    UInt8 = 17,
};

// Throws UnknownDataType for a code without a fixed size.
std::uint64_t GetDataTypeSize(DataTypeCode code);

// Reverses the bytes of one value.
void SwapBytes(void* value, std::uint64_t size) noexcept;

// Reverses the bytes of each of `count` consecutive values.
void SwapByteOrder(void* data, std::uint64_t count, std::uint64_t size) noexcept;

}  // namespace qo::util::file
