#pragma once

#include "datacache/ErrCodeDa.h"
#include "host/PluginError.h"

namespace liro::test {

inline constexpr int kNothingThrown = -1;

// The number that a host would get from the operation's failure.
template <class Operation>
int CodeThrownBy(Operation operation) {
    try {
        operation();
    } catch (DataCache::cErrCodeDa code) {
        return static_cast<int>(code);
    } catch (const standin::PluginError& error) {
        return static_cast<int>(error.code);
    }
    return kNothingThrown;
}

}  // namespace liro::test

#define EXPECT_CODE(code, ...) EXPECT_EQ(::liro::test::CodeThrownBy([&] { (void)(__VA_ARGS__); }), code)
