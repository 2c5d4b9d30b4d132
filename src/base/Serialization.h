#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

#include "base/StringBase.h"

// Each function works at `cursor`, before `limit`, and moves the cursor past what it wrote or read. Too
// little room throws exception::BufferOverflow in writing and exception::DeserializationError in reading.
// After a failure the cursor, the range and the value are as they were.
namespace qo::pkl {

// The size of the count that precedes a string or a buffer.
inline constexpr std::uint32_t kSerializedCountSize = sizeof(std::uint32_t);

// These answer `count`.
std::uint64_t CheckSerializeRoom(std::uint64_t count, const std::uint8_t* cursor, const std::uint8_t* limit);
std::uint64_t CheckDeserializeRoom(std::uint64_t count, const std::uint8_t* cursor,
                                   const std::uint8_t* limit);

// Bytes as they are.
void Serialize(const void* source, std::uint32_t count, std::uint8_t*& cursor, const std::uint8_t* limit);
void Deserialize(void* destination, std::uint32_t count, const std::uint8_t*& cursor,
                 const std::uint8_t* limit);

// A byte, or a number of four bytes with the least significant first.
template <class T>
concept SerializedNumber = std::disjunction_v<std::is_arithmetic<T>, std::is_enum<T>> &&
    (sizeof(T) == 1 || sizeof(T) == 4);
static_assert(std::endian::native == std::endian::little);

void Serialize(SerializedNumber auto value, std::uint8_t*& cursor, const std::uint8_t* limit) {
    Serialize(&value, sizeof value, cursor, limit);
}

void Deserialize(SerializedNumber auto& value, const std::uint8_t*& cursor, const std::uint8_t* limit) {
    Deserialize(&value, sizeof value, cursor, limit);
}

// A count, then that many bytes. The view that is read points into the range.
void SerializeCounted(const void* source, std::uint32_t count, std::uint8_t*& cursor,
                      const std::uint8_t* limit);
std::string_view DeserializeCounted(const std::uint8_t*& cursor, const std::uint8_t* limit);

// A count, then that many bytes in the encoding of Utf8.h.
std::uint32_t SerializedSize(const StringBase& text);
void Serialize(const StringBase& text, std::uint8_t*& cursor, const std::uint8_t* limit);
void Deserialize(StringBase& text, const std::uint8_t*& cursor, const std::uint8_t* limit);

// A count, then that many bytes of which the last is a NUL.
void Serialize(const NarrowString& text, std::uint8_t*& cursor, const std::uint8_t* limit);
void Deserialize(NarrowString& text, const std::uint8_t*& cursor, const std::uint8_t* limit);

}  // namespace qo::pkl
