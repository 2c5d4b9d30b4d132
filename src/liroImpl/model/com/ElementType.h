#pragma once

#include <cstdint>
#include <type_traits>

#include "base/StringBase.h"
#include "datacache/EnumDataType.h"
#include "datacache/ErrCode.h"
#include "datacache/ToTimeDa.h"

namespace qo::qar::com {

// Calls `visitor(std::type_identity<T>)` with the element type that the code names:
//
//     VisitElementType(type, [&]<class T>(std::type_identity<T>) { return Make<T>(); });
//
// Throws cErrCode::kBadDataType for a code that no channel can have (see IsElementType).
template <class Visitor>
constexpr decltype(auto) VisitElementType(enumDataType type, Visitor&& visitor) {
    switch (type) {
    case eI8:
        return visitor(std::type_identity<std::int8_t>());
    case eI16:
        return visitor(std::type_identity<std::int16_t>());
    case eI32:
        return visitor(std::type_identity<std::int32_t>());
    case eI64:
        return visitor(std::type_identity<std::int64_t>());
    case eByte:
        return visitor(std::type_identity<std::uint8_t>());
    case eU16:
        return visitor(std::type_identity<std::uint16_t>());
    case eU32:
        return visitor(std::type_identity<std::uint32_t>());
    case eR32:
        return visitor(std::type_identity<float>());
    case eR64:
        return visitor(std::type_identity<double>());
    case eString:
        return visitor(std::type_identity<StringBase>());
    case eTime:
        return visitor(std::type_identity<DataCache::ToTimeDa>());
    default:
        throw cErrCode::kBadDataType;
    }
}

// The nine numeric element types; eU64 is none.
constexpr bool IsNumericType(enumDataType type) noexcept {
    return type >= eI8 && type <= eR64 && type != eU64;
}

constexpr bool IsElementType(enumDataType type) noexcept {
    return IsNumericType(type) || type == eString || type == eTime;
}

// The numbers that a script can put into a channel: eI16, eI32, eI64, eR32 and eR64.
template <class T>
inline constexpr bool kIsScriptNumber = std::is_signed_v<T> && sizeof(T) > 1;

// The code of an element type.
template <class T>
consteval enumDataType DataTypeOf() {
    const auto isT = []<class U>(std::type_identity<U>) { return std::is_same_v<T, U>; };
    for (std::int32_t code = eI8; code <= eTime; ++code) {
        const auto type = static_cast<enumDataType>(code);
        if (IsElementType(type) && VisitElementType(type, isT))
            return type;
    }
    throw cErrCode::kBadDataType;
}

}  // namespace qo::qar::com
