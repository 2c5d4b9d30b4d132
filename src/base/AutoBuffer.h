#pragma once

#include <cstdint>
#include <span>

#include "base/AtomicCounter.h"
#include "base/ComPtr.h"
#include "base/TaskMemory.h"
#include "base/UniqueHandle.h"

namespace qo::pkl {

using ByteView = std::span<const std::uint8_t>;

// -1, 0 or 1, by unsigned bytes and then by size.
std::int32_t CompareBytes(ByteView a, ByteView b) noexcept;

// A growable block of bytes in task memory. Copies share the block until one of them changes it, and may be
// made and dropped on different threads. Any source may lie in the buffer itself.
class AutoBuffer {
public:
    AutoBuffer() noexcept = default;
    explicit AutoBuffer(std::uint32_t capacity) { Reserve(capacity); }
    AutoBuffer(const void* bytes, std::uint32_t count) { Append(bytes, count); }
    explicit AutoBuffer(ByteView bytes);

    const std::uint8_t* Data() const noexcept;
    std::uint32_t Size() const noexcept;
    std::uint32_t Capacity() const noexcept;
    ByteView View() const noexcept { return {Data(), Size()}; }

    // These leave room to spare when the block has to grow.
    void Append(const void* bytes, std::uint32_t count);
    void AppendReversed(const void* bytes, std::uint32_t count);
    // The size stays: bytes written beyond it become content only through Extend.
    void WriteAt(std::uint32_t position, const void* bytes, std::uint32_t count);

    // These grow the block to just what is asked. Extend leaves the added bytes as they are.
    void Reserve(std::uint32_t capacity);
    void Extend(std::uint32_t count);

    // Takes `count` bytes off the end, or all that there are.
    void Truncate(std::uint32_t count);
    // Keeps the block, unless it is shared.
    void Clear() noexcept;
    void Release() noexcept { m_storage.Reset(); }
    void Assign(ByteView bytes) { *this = AutoBuffer(bytes); }
    void MakeUnique();

    bool operator==(const AutoBuffer& other) const noexcept {
        return CompareBytes(View(), other.View()) == 0;
    }
    bool operator<(const AutoBuffer& other) const noexcept { return CompareBytes(View(), other.View()) < 0; }

    // A count, then the bytes, under the rules of Serialization.h, except that a range with room for the
    // count alone still receives it.
    std::uint64_t SerializedSize() const noexcept;
    void Serialize(std::uint8_t*& cursor, const std::uint8_t* limit) const;
    void Deserialize(const std::uint8_t*& cursor, const std::uint8_t* limit);

    // The same in a range whose end wraps to its start. Writing does not spare data that is still unread.
    void SerializeToRing(std::uint8_t* start, const std::uint8_t* end, std::uint8_t*& cursor) const;
    void DeserializeFromRing(const std::uint8_t* start, const std::uint8_t* end, const std::uint8_t*& cursor);

private:
    struct Storage {
        void AddRef() noexcept { users.Increment(); }
        void Release() noexcept;

        AtomicCounter users{1};
        UniqueHandle<std::uint8_t*, TaskMemFree> block;
        std::uint32_t capacity = 0;
        std::uint32_t size = 0;
    };

    bool IsShared() const noexcept { return m_storage && m_storage->users > 1; }
    ComPtr<Storage> Own(std::uint32_t capacity);
    ComPtr<Storage> MakeRoomForNewContent(std::uint32_t size);

    ComPtr<Storage> m_storage;
};

template <class Byte>
void AdvanceRingCursor(Byte* start, const std::uint8_t* end, Byte*& cursor) noexcept {
    if (++cursor == end)
        cursor = start;
}

void WriteSizeToRing(std::uint32_t size, std::uint8_t* start, const std::uint8_t* end,
                     std::uint8_t*& cursor) noexcept;

}  // namespace qo::pkl
