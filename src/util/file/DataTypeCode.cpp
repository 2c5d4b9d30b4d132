#include "util/file/DataTypeCode.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "util/file/Exception.h"

namespace qo::util::file {
namespace {

// With a size that is a constant, the inner loop is unrolled.
template <std::size_t... kFirstHalf>
void ReverseEach(std::uint8_t* value, std::uint64_t count, std::index_sequence<kFirstHalf...>) noexcept {
    constexpr std::size_t kSize = 2 * sizeof...(kFirstHalf);
    for (; count > 0; --count, value += kSize)
        (std::swap(value[kFirstHalf], value[kSize - 1 - kFirstHalf]), ...);
}

}  // namespace

std::uint64_t GetDataTypeSize(DataTypeCode code) {
    using enum DataTypeCode;
    switch (code) {
    case Int8:
    case UInt8:
        return 1;
    case Int16:
    case UInt16:
        return 2;
    case Int32:
    case UInt32:
    case Float32:
        return 4;
    case Int64:
    case UInt64:
    case Float64:
        return 8;
    case Bytes16:
        return 16;
    default:
        throw Exception(tStatus::UnknownDataType, L"Data type unknown at this method!");
    }
}

void SwapBytes(void* value, std::uint64_t size) noexcept {
    SwapByteOrder(value, 1, size);
}

void SwapByteOrder(void* data, std::uint64_t count, std::uint64_t size) noexcept {
    auto* value = static_cast<std::uint8_t*>(data);
    switch (size) {
    case 2:
        return ReverseEach(value, count, std::make_index_sequence<1>());
    case 4:
        return ReverseEach(value, count, std::make_index_sequence<2>());
    case 8:
        return ReverseEach(value, count, std::make_index_sequence<4>());
    default:
        for (; count > 0; --count, value += size)
            std::reverse(value, value + size);
    }
}

}  // namespace qo::util::file
