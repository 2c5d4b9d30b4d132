#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

namespace liro::test {

// The number in an environment variable, by which a loop is lengthened or one of its turns run alone.
inline std::uint64_t Setting(const char* name, std::uint64_t usual) {
    const char* text = std::getenv(name);
    return text ? std::stoull(text) : usual;
}

}  // namespace liro::test
