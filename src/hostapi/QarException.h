#pragma once

#include <cstdint>
#include <utility>

#include "base/StringBase.h"

namespace qo::qar {

// A failure of the host's core library or of one of its objects.
struct Exception {
    static constexpr std::int32_t kOutOfMemory = -800;
    static constexpr std::int32_t kUnexpected = -1001;
    static constexpr std::int32_t kInvalidArgument = -1004;
    static constexpr std::int32_t kNotInitialized = -1006;
    static constexpr std::int32_t kPending = -1008;
    static constexpr std::int32_t kUnknownPlugin = -1906;

    Exception(StringBase message, std::int32_t error) : code(error), text(std::move(message)) {}
    Exception(const Exception&) = default;
    virtual ~Exception() = default;

    static Exception Unexpected() { return {L"Unexpected error", kUnexpected}; }

    std::int32_t code;
    StringBase text;
};

// An answer of the host that the caller cannot do without. Null counts as a failure of the host.
template <class T>
T* Required(T* answer) {
    if (!answer)
        throw Exception::Unexpected();
    return answer;
}

}  // namespace qo::qar
