#pragma once

#include <cstdint>
#include <span>

#include "datacache/ElementTypes.h"
#include "datacache/ErrCodeDa.h"

namespace DataCache {

class ToValuesBufferDa;

// An array of one element type in the host's memory. The host reads and writes its fields directly.
//
// It frees its block unless that is attached or detached. It holds no references on handles (DT_ID): only
// ReleaseAndClear releases them. While it is reserved for a writer it reads as empty and setters do nothing.
// Failures are thrown as cErrCodeDa and leave it unchanged; whatever needs a block throws kOutOfMemory when
// the host has none, except Reserve.
class ToValuesDa {
public:
    ToValuesDa() noexcept = default;
    ToValuesDa(DataTypeDa type, std::int32_t count, const void* data);
    // With `adopt` it takes over a block of the host's, and copies nothing.
    ToValuesDa(DataTypeDa type, std::int32_t count, void* data, bool adopt);
    ToValuesDa(const ToValuesDa& other);
    ToValuesDa(ToValuesDa&& other) noexcept { Swap(other); }
    ToValuesDa& operator=(const ToValuesDa& other);
    ~ToValuesDa();

    void Swap(ToValuesDa& other) noexcept;

    // Copies the elements. Count 0 gives an empty array of that type; DT_UNKNOWN or null data clears; a type
    // without elements does nothing.
    void SetValues(DataTypeDa type, const void* data, std::int32_t count);
    void SetDoubles(std::int32_t count, const double* values) { SetValues(DT_DOUBLE, values, count); }
    template <Element T>
    ToValuesDa& SetValue(const T& value) {
        SetValues(kDataTypeOf<T>, &value, 1);
        return *this;
    }
    ToValuesDa& SetValue(const wchar_t* text) { return SetValue(StringBase(text)); }
    ToValuesDa& SetValue(const char* text) { return SetValue(StringBase(text)); }

    DataTypeDa GetType() const noexcept { return IsReserved() ? DT_UNKNOWN : m_type; }
    std::int32_t GetCount() const noexcept { return IsReserved() ? 0 : m_count; }
    void* GetData() const noexcept { return IsReserved() ? nullptr : m_data; }
    bool IsReserved() const noexcept { return (m_flags & kReserved) != 0; }

    // All elements; throws kTypeMismatch when there are some of another type.
    template <Element T>
    std::span<const T> Elements() const {
        if (GetCount() <= 0)
            return {};
        if (m_type != kDataTypeOf<T>)
            throw cErrCodeDa::kTypeMismatch;
        return {static_cast<const T*>(m_data), static_cast<std::size_t>(m_count)};
    }

    // The index is not tested.
    void* ElementAt(std::int32_t index) const;

    StringBase GetString(std::int32_t index = 0) const;
    ToTimeDa GetTime(std::int32_t index = 0) const;
    // Adds no reference.
    IPluginInstanceDa* GetId(std::int32_t index = 0) const;

    // A number converted as C does it, to any of the numeric element types.
    template <class T>
    T GetAs(std::int32_t index = 0) const;

    // Floating-point elements may differ in the last bit, and NaN equals NaN.
    bool operator==(const ToValuesDa& other) const;

    // A new block for the caller to fill, who then commits or aborts; see ValuesWriter. Null, and no change,
    // when the array is reserved already, `count` is below 1 or the host has no memory.
    void* Reserve(DataTypeDa type, std::int32_t count);
    void Commit(std::int32_t written) noexcept;
    void Abort();

    // Returns the new count.
    std::int32_t Truncate(std::int32_t count);

    // Shows a block that stays somebody else's.
    bool Attach(DataTypeDa type, std::int32_t count, void* data);
    // The block stays visible, but the caller has to free it.
    bool Detach() noexcept;

    void Clear();
    void ClearUnlessReserved();
    void ReleaseAndClear();

    // Copies at most `count` elements from the 0-based `start` on.
    void GetRange(std::int32_t start, std::int32_t count, ToValuesDa& out) const;
    void GetRange(std::int32_t start, std::int32_t count, ToValuesBufferDa& out) const;

    // Writes the source's elements from the 0-based `position` on, which may be the end.
    void WriteAt(std::int32_t position, const ToValuesDa& source);

    static void CopyValues(DataTypeDa type, void* destination, const void* source, std::int32_t count);

private:
    friend class ToValuesBufferDa;

    static constexpr std::uint32_t kReserved = 1;
    static constexpr std::uint32_t kNotOwned = 2;

    template <class T>
    const T& StoredElement(std::int32_t index) const;
    ToValuesDa Range(std::int32_t start, std::int32_t count, const ToValuesDa& target) const;
    void WriteAt(std::int32_t position, const ToValuesDa& source, std::int32_t capacity);

    void* m_data = nullptr;
    std::uint32_t m_flags = 0;
    DataTypeDa m_type = DT_UNKNOWN;
    std::int32_t m_count = 0;
};

// Reserves an array for filling in place, and aborts unless the writer gets as far as Commit.
class ValuesWriter {
public:
    // Throws cErrCodeDa::kOutOfMemory when the array can't be reserved.
    ValuesWriter(ToValuesDa& values, DataTypeDa type, std::int32_t count);
    ValuesWriter(const ValuesWriter&) = delete;
    ValuesWriter& operator=(const ValuesWriter&) = delete;
    ~ValuesWriter() { m_values.Abort(); }

    void* Data() const noexcept { return m_data; }
    void Commit(std::int32_t written) noexcept { m_values.Commit(written); }

private:
    ToValuesDa& m_values;
    void* m_data;
};

}  // namespace DataCache
