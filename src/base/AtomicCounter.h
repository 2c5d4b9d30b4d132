#pragma once

#include <atomic>
#include <compare>
#include <cstdint>

namespace qo::pkl {

// A 32-bit number that several threads may change at once.
class AtomicCounter {
public:
    explicit AtomicCounter(std::int32_t value = 0) noexcept : m_value(value) {}

    std::int32_t Read() const noexcept { return m_value; }
    void Set(std::int32_t value) noexcept { m_value = value; }

    // These two answer the old value. The second stores `value` only in the place of `expected`.
    std::int32_t Exchange(std::int32_t value) noexcept { return m_value.exchange(value); }
    std::int32_t CompareAndExchange(std::int32_t expected, std::int32_t value) noexcept {
        m_value.compare_exchange_strong(expected, value);
        return expected;
    }

    // These two answer the new value.
    std::int32_t Increment() noexcept { return ++m_value; }
    std::int32_t Decrement() noexcept { return --m_value; }

    bool operator==(std::int32_t value) const noexcept { return Read() == value; }
    std::strong_ordering operator<=>(std::int32_t value) const noexcept { return Read() <=> value; }

private:
    std::atomic<std::int32_t> m_value;
};

}  // namespace qo::pkl
