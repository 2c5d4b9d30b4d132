#include "base/Serialization.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/Exceptions.h"
#include "base/Utf8.h"

namespace qo::pkl {
namespace {

// A longer text is cut, so that it fits into 32 bits together with its count.
std::uint32_t EncodedSize(const StringBase& text) {
    return static_cast<std::uint32_t>(
        Utf8Length(text, std::numeric_limits<std::uint32_t>::max() - kSerializedCountSize));
}

}  // namespace

std::uint64_t CheckSerializeRoom(std::uint64_t count, const std::uint8_t* cursor, const std::uint8_t* limit) {
    if (std::cmp_less(limit - cursor, count))
        throw exception::BufferOverflow();
    return count;
}

std::uint64_t CheckDeserializeRoom(std::uint64_t count, const std::uint8_t* cursor,
                                   const std::uint8_t* limit) {
    if (std::cmp_less(limit - cursor, count))
        throw exception::DeserializationError();
    return count;
}

void Serialize(const void* source, std::uint32_t count, std::uint8_t*& cursor, const std::uint8_t* limit) {
    CheckSerializeRoom(count, cursor, limit);
    cursor = std::copy_n(static_cast<const std::uint8_t*>(source), count, cursor);
}

void Deserialize(void* destination, std::uint32_t count, const std::uint8_t*& cursor,
                 const std::uint8_t* limit) {
    CheckDeserializeRoom(count, cursor, limit);
    std::copy_n(cursor, count, static_cast<std::uint8_t*>(destination));
    cursor += count;
}

void SerializeCounted(const void* source, std::uint32_t count, std::uint8_t*& cursor,
                      const std::uint8_t* limit) {
    CheckSerializeRoom(std::uint64_t{kSerializedCountSize} + count, cursor, limit);
    Serialize(count, cursor, limit);
    Serialize(source, count, cursor, limit);
}

std::string_view DeserializeCounted(const std::uint8_t*& cursor, const std::uint8_t* limit) {
    const std::uint8_t* content = cursor;
    std::uint32_t count = 0;
    Deserialize(count, content, limit);
    cursor = content + CheckDeserializeRoom(count, content, limit);
    return {reinterpret_cast<const char*>(content), count};
}

std::uint32_t SerializedSize(const StringBase& text) {
    return kSerializedCountSize + EncodedSize(text);
}

void Serialize(const StringBase& text, std::uint8_t*& cursor, const std::uint8_t* limit) {
    SerializeCounted(WideToUtf8(text).data(), EncodedSize(text), cursor, limit);
}

void Deserialize(StringBase& text, const std::uint8_t*& cursor, const std::uint8_t* limit) {
    const std::uint8_t* next = cursor;
    text = Utf8ToWideBuffer(DeserializeCounted(next, limit));
    cursor = next;
}

void Serialize(const NarrowString& text, std::uint8_t*& cursor, const std::uint8_t* limit) {
    SerializeCounted(text.CStr(), text.Length() + 1, cursor, limit);
}

void Deserialize(NarrowString& text, const std::uint8_t*& cursor, const std::uint8_t* limit) {
    const std::uint8_t* next = cursor;
    const std::string_view bytes = DeserializeCounted(next, limit);
    if (!bytes.ends_with('\0'))
        Raise<exception::DeserializationError>("StringBase", 1454);
    text = bytes.substr(0, bytes.size() - 1);
    cursor = next;
}

}  // namespace qo::pkl
