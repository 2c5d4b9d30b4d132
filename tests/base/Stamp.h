#pragma once

#include <string>

#include "base/Exceptions.h"

namespace qo::pkl {

// The stamp of the `Error` that `action` throws, as "source line".
template <class Error>
std::string StampOf(auto action) {
    try {
        action();
    } catch (const Error& error) {
        return error.File() ? error.File() + (" " + std::to_string(error.Line())) : "unstamped";
    }
    return "nothing thrown";
}

}  // namespace qo::pkl

#define EXPECT_RAISES(statement, Error, stamp) EXPECT_EQ(::qo::pkl::StampOf<Error>([&] { statement; }), stamp)
