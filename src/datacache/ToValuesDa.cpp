/*
 * Manages one typed block of host memory: copying, comparing, converting, growing and handing over
 * ownership. SetValues and a growing WriteAt build the new block in a separate array and swap it
 * in last, so a failure on the way leaves the old contents alone, and the separate array then
 * frees the old block. Filling runs from Reserve to Commit or Abort, which ValuesWriter ties to a
 * scope. VisitElementType turns the type known at run time into a C++ type.
 */
#include "datacache/ToValuesDa.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <limits>
#include <utility>

#include "base/ComPtr.h"
#include "datacache/HostMemory.h"
#include "datacache/ToValuesBufferDa.h"
#include "hostapi/IPluginInstanceDa.h"

namespace DataCache {
namespace {

// Goes through a 64-bit integer and keeps the low bits: 300.7 becomes 300 and, as std::uint8_t,
// 44, while -1.0 becomes 255. NaN fails both range tests and gives 0, as does 1e20.
template <class To, class From>
To Convert(From value) noexcept {
    if constexpr (std::integral<To> && std::floating_point<From>) {
        // C gives a number out of range no result; here it is at least a harmless one.
        if (value >= 0 && value < 0x1p64)
            return static_cast<To>(static_cast<std::uint64_t>(value));
        return value < 0 && value >= -0x1p63 ? static_cast<To>(static_cast<std::int64_t>(value)) : To{};
    } else {
        return static_cast<To>(value);
    }
}

template <class T>
bool ElementsEqual(const T& a, const T& b) noexcept {
    return a == b;
}

// Class and sign must match, so 0.0 differs from -0.0. The tolerance is relative to `a`: at 1.0 it
// is 2^-52, one step of a double.
template <std::floating_point T>
bool ElementsEqual(const T& a, const T& b) noexcept {
    if (std::fpclassify(a) != std::fpclassify(b))
        return false;
    if (std::isnan(a)) {
        using Bits = std::conditional_t<sizeof(T) == sizeof(std::uint32_t), std::uint32_t, std::uint64_t>;
        // Bit 51 of a double or bit 22 of a float, which tells quiet NaNs from signaling ones.
        // Their sign and other bits are ignored.
        constexpr Bits kQuietBit = Bits{1} << (std::numeric_limits<T>::digits - 2);
        return ((std::bit_cast<Bits>(a) ^ std::bit_cast<Bits>(b)) & kQuietBit) == 0;
    }
    // `a == b` is needed for infinities, whose difference is NaN.
    return std::signbit(a) == std::signbit(b) &&
           (a == b || std::fabs(a - b) <= std::fabs(a) * std::numeric_limits<T>::epsilon());
}

StringBase IdOf(IPluginInstanceDa& handle) {
    StringBase id;
    handle.GetId(id);
    return id;
}

// Separate objects are equal when element and id agree. A null handle equals only another null.
bool ElementsEqual(IPluginInstanceDa* a, IPluginInstanceDa* b) {
    return a == b || (a && b && a->GetInstElem() == b->GetInstElem() && IdOf(*a) == IdOf(*b));
}

}  // namespace

ToValuesDa::ToValuesDa(DataTypeDa type, std::int32_t count, const void* data) {
    // Stands inside a member because the fields are private.
    static_assert(offsetof(ToValuesDa, m_data) == 0 && offsetof(ToValuesDa, m_flags) == 8 &&
                  offsetof(ToValuesDa, m_type) == 12 && offsetof(ToValuesDa, m_count) == 16 &&
                  sizeof(ToValuesDa) == 24);
    SetValues(type, data, count);
}

ToValuesDa::ToValuesDa(DataTypeDa type, std::int32_t count, void* data, bool adopt) {
    if (!adopt) {
        SetValues(type, data, count);
        return;
    }
    // With a count of 0 or less the block is not taken over and stays with the caller.
    m_data = count > 0 ? data : nullptr;
    m_type = type;
    m_count = count;
}

ToValuesDa::ToValuesDa(const ToValuesDa& other)
    : ToValuesDa(other.GetType(), other.GetCount(), other.GetData()) {}

ToValuesDa& ToValuesDa::operator=(const ToValuesDa& other) {
    // A reserved source reads as DT_UNKNOWN and so clears this array.
    if (this != &other && !IsReserved())
        SetValues(other.GetType(), other.GetData(), other.GetCount());
    return *this;
}

ToValuesDa::~ToValuesDa() {
    try {
        Clear();
    } catch (cErrCodeDa) {
        // The host is gone, and the block with it.
    }
}

void ToValuesDa::Swap(ToValuesDa& other) noexcept {
    std::swap(m_data, other.m_data);
    std::swap(m_flags, other.m_flags);
    std::swap(m_type, other.m_type);
    std::swap(m_count, other.m_count);
}

void ToValuesDa::SetValues(DataTypeDa type, const void* data, std::int32_t count) {
    if (type == DT_UNKNOWN)
        return Clear();
    if (IsReserved() || ElementSize(type) == 0)
        return;
    // Built apart, since `data` may point into the old block.
    ToValuesDa fresh;
    // Null data with a positive count takes neither branch, so the swap below leaves this array
    // empty.
    if (count <= 0) {
        fresh.m_type = type;
    } else if (data) {
        ValuesWriter writer(fresh, type, count);
        CopyValues(type, writer.Data(), data, count);
        writer.Commit(count);
    }
    Swap(fresh);
}

void* ToValuesDa::ElementAt(std::int32_t index) const {
    // As wide as a pointer, so the product with a large index doesn't overflow 32 bits.
    const std::ptrdiff_t size = ElementSize(GetType());
    if (size == 0)
        throw cErrCodeDa::kBadDataType;
    return static_cast<std::byte*>(m_data) + size * index;
}

// Converts nothing, in contrast to GetAs: the stored type must be T exactly. The reference points
// into the block, so the public getters return copies.
template <class T>
const T& ToValuesDa::StoredElement(std::int32_t index) const {
    if (m_type != kDataTypeOf<T>)
        throw cErrCodeDa::kTypeMismatch;
    if (index < 0 || index >= m_count)
        throw cErrCodeDa::kOutOfRange;
    if (!m_data)
        throw cErrCodeDa::kNullData;
    return static_cast<const T*>(m_data)[index];
}

StringBase ToValuesDa::GetString(std::int32_t index) const {
    return StoredElement<StringBase>(index);
}

ToTimeDa ToValuesDa::GetTime(std::int32_t index) const {
    return StoredElement<ToTimeDa>(index);
}

IPluginInstanceDa* ToValuesDa::GetId(std::int32_t index) const {
    return StoredElement<IPluginInstanceDa*>(index);
}

// Finds the stored type at run time and converts from it. Element types that aren't numbers throw
// kTypeMismatch.
template <class T>
T ToValuesDa::GetAs(std::int32_t index) const {
    if (index < 0 || index >= GetCount())
        throw cErrCodeDa::kOutOfRange;
    if (!m_data)
        throw cErrCodeDa::kNoData;
    T result{};
    const bool known = VisitElementType(m_type, [&]<class Stored>(std::type_identity<Stored>) {
        if constexpr (std::is_arithmetic_v<Stored>)
            result = Convert<T>(static_cast<const Stored*>(m_data)[index]);
        else
            throw cErrCodeDa::kTypeMismatch;
    });
    if (!known)
        throw cErrCodeDa::kTypeMismatch;
    return result;
}

// The template's body is in this file, so other files can link these ten types and no others.
template std::int8_t ToValuesDa::GetAs(std::int32_t) const;
template std::uint8_t ToValuesDa::GetAs(std::int32_t) const;
template std::int16_t ToValuesDa::GetAs(std::int32_t) const;
template std::uint16_t ToValuesDa::GetAs(std::int32_t) const;
template std::int32_t ToValuesDa::GetAs(std::int32_t) const;
template std::uint32_t ToValuesDa::GetAs(std::int32_t) const;
template std::int64_t ToValuesDa::GetAs(std::int32_t) const;
template std::uint64_t ToValuesDa::GetAs(std::int32_t) const;
template float ToValuesDa::GetAs(std::int32_t) const;
template double ToValuesDa::GetAs(std::int32_t) const;

bool ToValuesDa::operator==(const ToValuesDa& other) const {
    if (this == &other)
        return true;
    if (GetCount() != other.GetCount() || GetType() != other.GetType())
        return false;
    // The answer for a type that the visitor doesn't know: equal if both are empty, otherwise not.
    bool equal = GetCount() == 0;
    VisitElementType(GetType(), [&]<class T>(std::type_identity<T>) {
        equal = std::ranges::equal(Elements<T>(), other.Elements<T>(),
                                   [](const T& a, const T& b) { return ElementsEqual(a, b); });
    });
    return equal;
}

void* ToValuesDa::Reserve(DataTypeDa type, std::int32_t count) {
    if (IsReserved() || count < 1)
        return nullptr;
    void* block = HostAllocate(type, static_cast<std::uint32_t>(count));
    if (!block)
        return nullptr;
    // The temporary takes the old contents and frees an owned block at the end of the statement.
    // An Abort can't restore them.
    ToValuesDa(type, count, block, true).Swap(*this);
    m_flags = kReserved;
    return block;
}

void ToValuesDa::Commit(std::int32_t written) noexcept {
    if (!IsReserved())
        return;
    // The count can only shrink: after Reserve for 10, 7 gives 7, 12 gives 10 and -1 gives 0.
    m_count = std::min(m_count, std::max(written, 0));
    m_flags &= ~kReserved;
}

// Does nothing without a reservation, so ValuesWriter can call it after a Commit too. Clear leaves
// kReserved set, which is why the flag is removed separately.
void ToValuesDa::Abort() {
    if (!IsReserved())
        return;
    Clear();
    m_flags &= ~kReserved;
}

std::int32_t ToValuesDa::Truncate(std::int32_t count) {
    if (IsReserved())
        throw cErrCodeDa::kWrongState;
    // Lowers the count alone; the block keeps its size.
    return m_count = std::min(m_count, std::max(count, 0));
}

bool ToValuesDa::Attach(DataTypeDa type, std::int32_t count, void* data) {
    if (IsReserved())
        return false;
    Clear();
    m_data = data;
    m_flags = kNotOwned;
    m_type = type;
    m_count = count;
    return true;
}

// True hands the duty to free the block to the caller. A second call gives false, so that happens
// once.
bool ToValuesDa::Detach() noexcept {
    if (m_flags & (kReserved | kNotOwned))
        return false;
    m_flags |= kNotOwned;
    return true;
}

void ToValuesDa::Clear() {
    // HostFree gets the type along with the block, so this must come before the fields are reset.
    if (m_data && !(m_flags & kNotOwned))
        HostFree(m_type, m_data);
    m_data = nullptr;
    m_flags &= ~kNotOwned;
    m_type = DT_UNKNOWN;
    m_count = 0;
}

void ToValuesDa::ClearUnlessReserved() {
    if (!IsReserved())
        Clear();
}

void ToValuesDa::ReleaseAndClear() {
    if (GetType() == DT_ID) {
        // The discarded result of Adopt releases the handle's reference. This has to precede the
        // clearing, while the pointers can still be read.
        for (IPluginInstanceDa* handle : Elements<IPluginInstanceDa*>())
            qo::Adopt(handle);
    }
    ClearUnlessReserved();
}

// Checks and copies for both GetRange overloads. `count` may reach past the end: of 10 elements,
// start 8 and count 5 give 2. A start equal to the count gives an empty array.
ToValuesDa ToValuesDa::Range(std::int32_t start, std::int32_t count, const ToValuesDa& target) const {
    if (&target == this || IsReserved())
        throw cErrCodeDa::kWrongState;
    if (start < 0 || start > m_count || count < 0)
        throw cErrCodeDa::kOutOfRange;
    const std::int32_t taken = std::min(m_count - start, count);
    return taken > 0 ? ToValuesDa(m_type, taken, ElementAt(start)) : ToValuesDa();
}

void ToValuesDa::GetRange(std::int32_t start, std::int32_t count, ToValuesDa& out) const {
    ToValuesDa range = Range(start, count, out);
    // An empty result clears `out`, but leaves a reservation alone.
    if (range.m_count > 0 || !out.IsReserved())
        out.Swap(range);
}

void ToValuesDa::GetRange(std::int32_t start, std::int32_t count, ToValuesBufferDa& out) const {
    ToValuesDa range = Range(start, count, out);
    if (range.m_count > 0 || !out.IsReserved())
        out.TakeFrom(range);
}

void ToValuesDa::WriteAt(std::int32_t position, const ToValuesDa& source) {
    // The count serves as the capacity, so writing past the end moves to a new block.
    WriteAt(position, source, m_count);
}

// With 5 elements, position 3 and 4 source elements, the end is 7. A capacity of 10 keeps the
// block and raises the count to 7; a capacity of 5 leads to a new block of 7.
void ToValuesDa::WriteAt(std::int32_t position, const ToValuesDa& source, std::int32_t capacity) {
    if (&source == this || IsReserved())
        throw cErrCodeDa::kWrongState;
    if (position < 0 || position > m_count)
        throw cErrCodeDa::kOutOfRange;
    const std::int32_t count = source.GetCount();
    if (count <= 0)
        return;
    // An empty array may take on the type of the source.
    if (m_count > 0 && m_type != source.m_type)
        throw cErrCodeDa::kTypeMismatch;
    // Tested before the sum, which could overflow.
    if (count > INT32_MAX - position)
        throw cErrCodeDa::kOutOfMemory;

    const std::int32_t end = position + count;
    if (m_type == source.m_type && end <= capacity) {
        CopyValues(m_type, ElementAt(position), source.m_data, count);
        m_count = std::max(m_count, end);
        return;
    }
    ToValuesDa grown;
    // Committed before it is filled, because ElementAt sees DT_UNKNOWN while the array is
    // reserved.
    ValuesWriter(grown, source.m_type, end).Commit(end);
    // The elements before `position` are enough, since the source covers the rest up to the new
    // end.
    CopyValues(source.m_type, grown.m_data, m_data, position);
    CopyValues(source.m_type, grown.ElementAt(position), source.m_data, count);
    Swap(grown);
}

// Assigns element by element; handles are copied as bare pointers, without a new reference. With a
// count of 0 or less neither the type nor the pointers are looked at.
void ToValuesDa::CopyValues(DataTypeDa type, void* destination, const void* source, std::int32_t count) {
    const auto copy = [&]<class T>(std::type_identity<T>) {
        std::copy_n(static_cast<const T*>(source), count, static_cast<T*>(destination));
    };
    if (count > 0 && !VisitElementType(type, copy))
        throw cErrCodeDa::kBadDataType;
}

// Reports a reservation already held or a count below 1 as kOutOfMemory too. The destructor
// doesn't run when the constructor throws, so another writer's reservation survives.
ValuesWriter::ValuesWriter(ToValuesDa& values, DataTypeDa type, std::int32_t count)
    : m_values(values), m_data(values.Reserve(type, count)) {
    if (!m_data)
        throw cErrCodeDa::kOutOfMemory;
}

}  // namespace DataCache
