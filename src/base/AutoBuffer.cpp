/*
 * Keeps bytes in a reference-counted Storage that several buffers may share, and detaches from a
 * shared one before writing. Own and MakeRoomForNewContent do the detaching and return the
 * replaced storage, so that a caller can keep it alive while it copies from it. The ring functions
 * go byte by byte, because a value may run past the end of the ring and continue at its start.
 */
#include "base/AutoBuffer.h"

#include <algorithm>
#include <compare>
#include <cstring>
#include <utility>

#include "base/Exceptions.h"
#include "base/SafeInteger.h"
#include "base/Serialization.h"

namespace qo::pkl {
namespace {

constexpr char kSource[] = "AutoBuffer";

// The spare part is a tenth of the size but at least 128 bytes: 1,000 becomes 1,128 and 5,000
// becomes 5,500.
std::uint32_t WithRoomToSpare(std::uint32_t size) {
    constexpr std::uint32_t kLeastSpare = 128;
    constexpr std::uint32_t kSpareDivisor = 10;
    bool overflow = false;
    SafeInteger::TryAdd(size, size, std::max(size / kSpareDivisor, kLeastSpare), overflow);
    return size;
}

void WriteToRing(const void* source, std::uint32_t count, std::uint8_t* start, const std::uint8_t* end,
                 std::uint8_t*& cursor) {
    for (const std::uint8_t byte : ByteView(static_cast<const std::uint8_t*>(source), count)) {
        *cursor = byte;
        AdvanceRingCursor(start, end, cursor);
    }
}

void ReadFromRing(void* destination, std::uint32_t count, const std::uint8_t* start, const std::uint8_t* end,
                  const std::uint8_t*& cursor) {
    for (std::uint8_t& byte : std::span(static_cast<std::uint8_t*>(destination), count)) {
        byte = *cursor;
        AdvanceRingCursor(start, end, cursor);
    }
}

}  // namespace

std::int32_t CompareBytes(ByteView a, ByteView b) noexcept {
    const auto order = std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
    // Gives 1, 0 or -1. Bytes compare as unsigned, and a prefix comes before the longer sequence,
    // so "AB" against "ABC" gives -1.
    return std::is_gt(order) - std::is_lt(order);
}

void AutoBuffer::Storage::Release() noexcept {
    // Decrement answers the new value, so just one of several releasing threads sees 0 and
    // deletes.
    if (users.Decrement() == 0)
        delete this;
}

AutoBuffer::AutoBuffer(ByteView bytes) : AutoBuffer(bytes.data(), NumericCast<std::uint32_t>(bytes.size())) {}

const std::uint8_t* AutoBuffer::Data() const noexcept {
    return m_storage ? m_storage->block.get() : nullptr;
}

std::uint32_t AutoBuffer::Size() const noexcept {
    return m_storage ? m_storage->size : 0;
}

std::uint32_t AutoBuffer::Capacity() const noexcept {
    return m_storage ? m_storage->capacity : 0;
}

void AutoBuffer::Append(const void* bytes, std::uint32_t count) {
    if (count == 0)
        return;
    // WriteAt doesn't change the size, so the new bytes count only after the next line. If it
    // throws, the old size stands.
    WriteAt(Size(), bytes, count);
    m_storage->size += count;
}

void AutoBuffer::AppendReversed(const void* bytes, std::uint32_t count) {
    if (count == 0)
        return;
    Append(bytes, count);
    // Only the new tail is turned round: AB followed by 01 02 03 becomes AB 03 02 01. Append has
    // left the storage unshared, so this can be done in place.
    std::ranges::reverse(std::span(m_storage->block.get(), Size()).last(count));
}

void AutoBuffer::WriteAt(std::uint32_t position, const void* bytes, std::uint32_t count) {
    const std::uint32_t end = SafeInteger::Add(position, count);
    // `bytes` may lie in the old block, which therefore lives until they are copied.
    const auto old = Own(end > Capacity() ? WithRoomToSpare(end) : Capacity());
    // The source may overlap the target when the block was not replaced, hence memmove.
    if (count > 0)
        std::memmove(m_storage->block.get() + position, bytes, count);
}

void AutoBuffer::Reserve(std::uint32_t capacity) {
    // Asks for the exact capacity, without spare room. A shared buffer that is already large
    // enough stays shared.
    if (capacity > Capacity())
        Own(capacity);
}

void AutoBuffer::Extend(std::uint32_t count) {
    const std::uint32_t size = SafeInteger::Add(Size(), count);
    // The added bytes are not set here. Whatever WriteAt has put beyond the size becomes content:
    // after WriteAt(4, p, 3) on 4 bytes, Extend(3) takes in those three.
    Own(std::max(size, Capacity()));
    m_storage->size = size;
}

void AutoBuffer::Truncate(std::uint32_t count) {
    // Also creates an empty storage where there was none, so the next line has one to work on.
    Own(Capacity());
    // The minimum keeps the unsigned size from wrapping: taking 10 from 3 bytes leaves 0.
    m_storage->size -= std::min(count, Size());
}

void AutoBuffer::Clear() noexcept {
    if (Size() == 0)
        return;
    // Other buffers still read the size of a shared storage, so this one lets go of it instead of
    // changing it. An unshared block is kept for reuse.
    if (IsShared())
        Release();
    else
        m_storage->size = 0;
}

void AutoBuffer::MakeUnique() {
    if (IsShared())
        Own(Capacity());
}

std::uint64_t AutoBuffer::SerializedSize() const noexcept {
    // Added in 64 bits, since a size near the 32-bit limit would wrap.
    return std::uint64_t{kSerializedCountSize} + Size();
}

void AutoBuffer::Serialize(std::uint8_t*& cursor, const std::uint8_t* limit) const {
    std::uint8_t* next = cursor;
    pkl::Serialize(Size(), next, limit);
    pkl::Serialize(Data(), Size(), next, limit);
    // Moves only when both parts are written, so an exception leaves the caller's cursor where it
    // was.
    cursor = next;
}

void AutoBuffer::Deserialize(const std::uint8_t*& cursor, const std::uint8_t* limit) {
    const std::uint8_t* next = cursor;
    const std::string_view bytes = DeserializeCounted(next, limit);
    // The input may lie in this buffer's own block, which `old` keeps alive until the copy is
    // done.
    const auto old = MakeRoomForNewContent(static_cast<std::uint32_t>(bytes.size()));
    if (!bytes.empty())
        std::memmove(m_storage->block.get(), bytes.data(), bytes.size());
    cursor = next;
}

void AutoBuffer::SerializeToRing(std::uint8_t* start, const std::uint8_t* end, std::uint8_t*& cursor) const {
    // Compares with the whole ring, since a longer record would overwrite its own beginning.
    // Unread data in the ring is not considered; that is up to the caller.
    if (std::cmp_less(end - start, SerializedSize()))
        Raise<exception::BufferOverflow>(kSource, 507);
    WriteSizeToRing(Size(), start, end, cursor);
    WriteToRing(Data(), Size(), start, end, cursor);
}

void AutoBuffer::DeserializeFromRing(const std::uint8_t* start, const std::uint8_t* end,
                                     const std::uint8_t*& cursor) {
    const std::ptrdiff_t room = end - start - kSerializedCountSize;
    if (room < 0)
        Raise<exception::DeserializationError>(kSource, 548);
    const std::uint8_t* next = cursor;
    std::uint32_t size = 0;
    ReadFromRing(&size, sizeof size, start, end, next);
    // Checked before any allocation, so a damaged count changes neither the content nor the
    // cursor. Room is not negative here, which keeps the comparison with an unsigned size correct.
    if (room < size)
        Raise<exception::DeserializationError>(kSource, 570);

    const auto old = MakeRoomForNewContent(size);
    ReadFromRing(m_storage->block.get(), size, start, end, next);
    cursor = next;
}

// Gives this buffer storage of its own with `capacity`, no less than it has, and answers any that it
// replaced.
auto AutoBuffer::Own(std::uint32_t capacity) -> ComPtr<Storage> {
    if (m_storage && !IsShared() && capacity == Capacity())
        return nullptr;
    auto storage = MakeCom<Storage>();
    storage->block.reset(capacity > 0 ? static_cast<std::uint8_t*>(TaskMemAlloc(capacity)) : nullptr);
    storage->capacity = capacity;
    // Must be read before the exchange below, because Size() asks the current storage.
    storage->size = Size();
    // The whole block, for the sake of what WriteAt has put beyond the size.
    std::copy_n(Data(), Capacity(), storage->block.get());
    return std::exchange(m_storage, std::move(storage));
}

// Like Own, but sets the size and gives up the content.
auto AutoBuffer::MakeRoomForNewContent(std::uint32_t size) -> ComPtr<Storage> {
    if (m_storage && !IsShared() && size <= Capacity()) {
        m_storage->size = size;
        return nullptr;
    }
    // Built apart, so that no old bytes are copied and a failed allocation leaves this buffer
    // unchanged.
    AutoBuffer fresh;
    fresh.Extend(size);
    return std::exchange(m_storage, std::move(fresh.m_storage));
}

void WriteSizeToRing(std::uint32_t size, std::uint8_t* start, const std::uint8_t* end,
                     std::uint8_t*& cursor) noexcept {
    // The count goes out in the machine's byte order, which is how DeserializeFromRing reads it.
    WriteToRing(&size, sizeof size, start, end, cursor);
}

}  // namespace qo::pkl
