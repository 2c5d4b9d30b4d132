#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

namespace qo::pkl {

// Throws exception::OutOfRange with the given stamp.
[[noreturn]] void ThrowOutOfRange(const char* source, std::uint32_t line);

// The value in another integer type. Throws exception::OutOfRange when it does not fit.
template <std::integral To, std::integral From>
To NumericCast(From value) {
    if (!std::in_range<To>(value))
        ThrowOutOfRange("NumericCast", 67);
    return static_cast<To>(value);
}

// The length of a NUL-terminated text; a null pointer is the empty text.
template <class Char>
std::uint32_t StringLength(const Char* text) {
    return text ? NumericCast<std::uint32_t>(std::char_traits<Char>::length(text)) : 0;
}

// A 32-bit size whose arithmetic throws exception::OutOfRange instead of wrapping, and then changes nothing.
class SafeInteger {
public:
    explicit SafeInteger(std::uint32_t value = 0) noexcept : m_value(value) {}

    std::uint32_t Value() const noexcept { return m_value; }
    auto operator<=>(const SafeInteger&) const noexcept = default;

    SafeInteger& operator+=(std::uint32_t other) { return *this = SafeInteger(Add(m_value, other)); }
    SafeInteger& operator*=(std::uint32_t other) { return *this = SafeInteger(Multiply(m_value, other)); }
    SafeInteger& Double() { return *this = SafeInteger(Double(m_value)); }

    static std::uint32_t Add(std::uint32_t a, std::uint32_t b) { return Narrow(std::uint64_t{a} + b, 122); }
    static std::uint32_t Multiply(std::uint32_t a, std::uint32_t b) {
        return Narrow(std::uint64_t{a} * b, 160);
    }
    static std::uint32_t Double(std::uint32_t count) { return Narrow(std::uint64_t{count} * 2, 191); }

    // On overflow `sum` is `a`.
    template <std::unsigned_integral T>
    static void TryAdd(T& sum, std::type_identity_t<T> a, std::type_identity_t<T> b,
                       bool& overflow) noexcept {
        overflow = b > std::numeric_limits<T>::max() - a;
        sum = overflow ? a : a + b;
    }
    static void TryAdd(std::uint64_t& value, std::uint64_t other, bool& overflow) noexcept {
        TryAdd(value, value, other, overflow);
    }

    // On overflow `value` stays.
    static void TryMultiply(std::uint32_t& value, std::uint32_t factor, bool& overflow) noexcept {
        overflow = !std::in_range<std::uint32_t>(std::uint64_t{value} * factor);
        if (!overflow)
            value *= factor;
    }

private:
    static std::uint32_t Narrow(std::uint64_t value, std::uint32_t line) {
        if (!std::in_range<std::uint32_t>(value))
            ThrowOutOfRange("SafeInteger", line);
        return static_cast<std::uint32_t>(value);
    }

    std::uint32_t m_value;
};

}  // namespace qo::pkl
