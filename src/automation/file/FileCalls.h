#pragma once

#include <cstdint>
#include <optional>

#include "automation/wrapper/Errors.h"
#include "automation/wrapper/Results.h"

// What the wrappers of a file, its blocks and their formatters share.

namespace qo::automation {

// For a catch block: the code for what a file, a block or a formatter threw. The end of the text is no
// failure; a read that the system fails is kUnknownError.
HRESULT ResultOfFileException() noexcept;

// Runs `body`, which returns an HRESULT, and lets no exception out.
template <class Body>
HRESULT GuardFileCall(Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return ResultOfFileException();
    }
}

// Answer, for a member that calls one of those objects.
template <class Result, class Body>
HRESULT AnswerFileCall(Result* result, Body&& body) noexcept {
    return Answer(result, [&] { return GuardFileCall(body); });
}

// A position or a count as the script gives it, cut toward zero. None for NaN and beyond the range.
std::optional<std::uint64_t> ToUnsigned64(double value) noexcept;

inline constexpr ErrorRow kBadUnsigned64{E_INVALIDARG, kMsgValueOutOfRange, TruncatedArgument<0>, MemberName};
inline constexpr ErrorRow kBadByteOrder{E_INVALIDARG, kMsgInvalidByteOrder};

template <std::size_t kIndex>
inline constexpr ErrorRow kBadDataType{E_INVALIDARG, kMsgInvalidArgumentValue, DataTypeArgument<kIndex>,
                                       L"DataType", MemberName};

}  // namespace qo::automation
