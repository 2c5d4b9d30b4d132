#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>

#include "base/StringBase.h"
#include "datacache/DataTypeDa.h"
#include "datacache/ToTimeDa.h"

namespace DataCache {

struct IPluginInstanceDa;

// The C++ type of each DataTypeDa, in the order of the codes; void where a code has no elements.
using ElementTypes = std::tuple<void, std::uint8_t, std::int16_t, std::int32_t, std::int64_t, float, double,
                                ToTimeDa, StringBase, IPluginInstanceDa*, void, std::uint64_t, std::uint32_t,
                                std::uint16_t, std::int8_t>;

// Calls `visit(std::type_identity<T>())` with the element type of the code. False when it has none.
template <std::size_t kCode = 0, class Visitor>
constexpr bool VisitElementType(DataTypeDa type, Visitor&& visit) {
    if constexpr (kCode < std::tuple_size_v<ElementTypes>) {
        using T = std::tuple_element_t<kCode, ElementTypes>;
        if constexpr (!std::is_void_v<T>) {
            if (type == kCode) {
                visit(std::type_identity<T>());
                return true;
            }
        }
        return VisitElementType<kCode + 1>(type, visit);
    }
    return false;
}

namespace detail {

template <class T, std::size_t kCode = 0>
constexpr DataTypeDa FindDataType() {
    if constexpr (kCode == std::tuple_size_v<ElementTypes>)
        return DT_UNKNOWN;
    else if constexpr (std::is_same_v<T, std::tuple_element_t<kCode, ElementTypes>>)
        return static_cast<DataTypeDa>(kCode);
    else
        return FindDataType<T, kCode + 1>();
}

}  // namespace detail

// The code of an element type; DT_UNKNOWN for any other type.
template <class T>
inline constexpr DataTypeDa kDataTypeOf = detail::FindDataType<T>();

template <class T>
concept Element = (kDataTypeOf<T> != DT_UNKNOWN);

}  // namespace DataCache
