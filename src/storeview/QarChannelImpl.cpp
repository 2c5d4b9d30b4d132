/*
 * Reads the values of a column that stays with the host, in two ways. Single values come from one
 * cached block, which is replaced when an index lies outside it. Whole ranges go through the
 * transmitter, which copies them straight into the caller's memory and leaves the cache alone. The
 * transmitter is a member of the channel and shares its reference count, so holding either keeps
 * both alive.
 */
#include "storeview/QarChannelImpl.h"

#include <algorithm>
#include <tuple>

#include "liroImpl/model/com/ElementType.h"
#include "liroImpl/model/com/Guarded.h"
#include "liroImpl/model/com/HostValues.h"
#include "liroImpl/model/com/VariantTypes.h"
#include "storeview/HostCalls.h"

namespace qo::qar::liroImpl {
namespace {

using DataCache::Int128;
using DataCache::ToTimeDa;

// Both the greatest length of a cached block and the grid on which such blocks start.
constexpr std::uint64_t kCachedValues = 100'000;

template <class T>
const T* ArrayOf(IValueBlock& block) {
    using Block = IValueBlock;
    constexpr std::tuple kGetters{&Block::GetInt8s,   &Block::GetInt16s, &Block::GetInt32s,
                                  &Block::GetInt64s,  &Block::GetUInt8s, &Block::GetUInt16s,
                                  &Block::GetUInt32s, &Block::GetFloats, &Block::GetDoubles,
                                  &Block::GetTexts,   &Block::GetTimes};
    // The getter is chosen by its return type, so no element type may occur twice in the tuple. A
    // type without a getter does not compile.
    return (block.*std::get<const T* (Block::*)()>(kGetters))();
}

template <class T>
void CopyArray(const T* from, std::uint64_t count, T* to) {
    // An empty range passes without a look at the array. Otherwise Required checks the pointer
    // before the copy.
    if (count != 0)
        std::copy_n(Required(from), count, to);
}

template <class T>
void CopyValues(IValueBlock& block, std::uint64_t count, T* values) {
    CopyArray(ArrayOf<T>(block), count, values);
}

// Chosen over the template for ToTimeDa, because the block gives times as Int128 and each one has
// to be converted.
void CopyValues(IValueBlock& block, std::uint64_t count, ToTimeDa* values) {
    const Int128* times = ArrayOf<Int128>(block);
    for (std::uint64_t i = 0; i < count; ++i)
        values[i] = ToTimeDa(Required(times)[i]);
}

// Calls `copy(block)` with a block that has at least `read` values.
template <class Copy>
HRESULT ReadRange(IColumn& column, std::uint64_t start, std::uint64_t count, std::uint64_t& read, Copy copy) {
    const auto ask = [&] {
        const std::uint64_t size = column.GetCount();
        // This also keeps the subtraction below from wrapping. A start equal to the size is
        // refused, even for a count of 0.
        if (start >= size)
            return E_INVALIDARG;
        // With 10 values, a start of 8 and a count of 5, read becomes 2. It must be set before
        // copy runs, because the callers' lambdas take their length from it.
        read = std::min(count, size - start);
        const auto block = AdoptRequired(column.ReadBlock(start, read));
        // A shorter block would let copy run past the end of its array.
        return block->GetCount() < read ? E_UNEXPECTED : copy(*block);
    };
    return com::Guarded([&] { return AskHost({kHostIsOutOfMemory, kHostIsBusy}, ask); });
}

}  // namespace

CQarChannelImpl::CQarChannelImpl(const ElementOrigin& origin, IChannelGroupImpl* group, IColumn& column)
    : tStoreChannelImpl(origin, group), m_column(&column) {}

HRESULT CQarChannelImpl::QueryInterface(REFIID id, void** out) {
    // The transmitter's own QueryInterface leads back here, so a caller can get from either
    // interface to the other.
    return id == IChannelValuesTransmitter::kIid
               ? AnswerQuery<IChannelValuesTransmitter>(&m_transmitter, id, out)
               : tStoreChannelImpl::QueryInterface(id, out);
}

HRESULT CQarChannelImpl::get_Values(std::uint64_t index, VARIANT* value) {
    if (!m_cache.Holds(index)) {
        if (const HRESULT result = AskHost({}, [&] { return Refill(index); }); FAILED(result))
            return result;
    }
    // The block counts from its own start: index 250,000 in a block that starts at 200,000 is its
    // value 50,000.
    return com::HostArrayValueToVariant(value, *m_cache.values, index - m_cache.start);
}

HRESULT CQarChannelImpl::Refill(std::uint64_t index) {
    const std::uint64_t size = m_column->GetCount();
    if (index >= size)
        return E_INVALIDARG;
    // Rounded down to the grid, so that neighbouring indexes share a block. For index 250,000 of
    // 260,000 values the block starts at 200,000 and 60,000 values are requested.
    const std::uint64_t start = index - index % kCachedValues;
    const auto block = AdoptRequired(m_column->ReadBlock(start, std::min(size - start, kCachedValues)));
    const std::uint64_t count = block->GetCount();
    // Replaced only after the read, so an exception from the host leaves the former block usable.
    // The count is the block's own, not the requested one, hence the check that it reaches the
    // index.
    m_cache = {block, start, count};
    return m_cache.Holds(index) ? S_OK : E_UNEXPECTED;
}

HRESULT CQarChannelImpl::get_Size(std::uint64_t* size) {
    return AskHost({}, [&] {
        *size = m_column->GetCount();
        return S_OK;
    });
}

HRESULT CQarChannelImpl::get_DataType(enumDataType* type) {
    return AskHost({}, [&] {
        *type = enumDataType{m_column->GetDataType()};
        return S_OK;
    });
}

HRESULT CQarChannelImpl::XChannelValuesTransmitter::GetValues(std::uint64_t start, std::uint64_t count,
                                                              enumDataType requestedType, std::uint64_t* read,
                                                              void* values) {
    // The caller's memory must have room for the cut range in the type that is finally used, since
    // the pointer carries neither length nor type.
    return ReadRange(*m_channel.m_column, start, count, *read, [&](IValueBlock& block) {
        const auto type = requestedType == eNoType ? enumDataType{block.GetDataType()} : requestedType;
        const auto copy = [&]<class T>(std::type_identity<T>) {
            CopyValues(block, *read, static_cast<T*>(values));
            return S_OK;
        };
        // The nested call gives the conversion a fallback code of its own, apart from failures to
        // read the block.
        return AskHost({}, DISP_E_TYPEMISMATCH, [&] {
            // The host's text type is visited as eString.
            return com::VisitElementType(type == com::kHostTextType ? eString : type, copy);
        });
    });
}

HRESULT CQarChannelImpl::XChannelValuesTransmitter::GetValuesAsDouble(std::uint64_t start,
                                                                      std::uint64_t count,
                                                                      std::uint64_t* read, double* values) {
    return GetValues(start, count, eR64, read, values);
}

HRESULT CQarChannelImpl::XChannelValuesTransmitter::GetFlags(std::uint64_t start, std::uint64_t count,
                                                             std::uint16_t* flags) {
    std::uint64_t read = 0;
    return ReadRange(*m_channel.m_column, start, count, read, [&](IValueBlock& block) {
        CopyArray(block.GetFlags(), read, flags);
        return S_OK;
    });
}

}  // namespace qo::qar::liroImpl
