#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>

#include "base/SafeInteger.h"
#include "base/TaskMemory.h"

namespace qo::pkl {

// A growable array in one block of task memory. It crosses to the host, which knows the three pointers and
// may free the block. A failed operation changes nothing.
template <class T>
class Vector {
public:
    using value_type = T;
    using BackInsertIterator = std::back_insert_iterator<Vector>;

    Vector() noexcept = default;

    // Empty, with room for `capacity` elements.
    explicit Vector(std::uint32_t capacity) {
        if (capacity == 0)
            return;
        m_begin = m_end = static_cast<T*>(TaskMemAlloc(SafeInteger::Multiply(capacity, sizeof(T))));
        m_capacityEnd = m_begin + capacity;
    }

    Vector(const Vector& other) : Vector(other, other.Size()) {}
    Vector(Vector&& other) noexcept { Swap(other); }
    Vector& operator=(Vector other) noexcept {
        Swap(other);
        return *this;
    }

    ~Vector() {
        static_assert(offsetof(Vector, m_begin) == 0 && offsetof(Vector, m_end) == sizeof(T*) &&
                      offsetof(Vector, m_capacityEnd) == 2 * sizeof(T*) && sizeof(Vector) == 3 * sizeof(T*));
        DestroyRange(m_begin, m_end);
        TaskMemFree(m_begin);
    }

    static void DestroyRange(T* first, T* last) noexcept { std::destroy(first, last); }

    T* Begin() noexcept { return m_begin; }
    T* End() noexcept { return m_end; }
    const T* Begin() const noexcept { return m_begin; }
    const T* End() const noexcept { return m_end; }
    std::uint32_t Size() const noexcept { return static_cast<std::uint32_t>(m_end - m_begin); }
    std::uint32_t Capacity() const noexcept { return static_cast<std::uint32_t>(m_capacityEnd - m_begin); }
    bool IsEmpty() const noexcept { return m_begin == m_end; }

    // The index must lie below the size.
    T& At(std::uint32_t index) noexcept { return m_begin[index]; }
    const T& At(std::uint32_t index) const noexcept { return m_begin[index]; }

    void Swap(Vector& other) noexcept {
        std::swap(m_begin, other.m_begin);
        std::swap(m_end, other.m_end);
        std::swap(m_capacityEnd, other.m_capacityEnd);
    }

    std::uint32_t NextCapacity() const {
        std::uint32_t doubled = Capacity();
        bool overflow = false;
        SafeInteger::TryMultiply(doubled, 2, overflow);
        return SafeInteger::Add(doubled, 1);
    }

    void Reserve(std::uint32_t capacity) {
        if (capacity > Capacity())
            Vector(*this, capacity).Swap(*this);
    }

    // `value` may be one of the vector's own elements.
    void PushBack(const T& value) {
        if (m_end != m_capacityEnd)
            return CopyToEnd(value);
        Vector grown(*this, NextCapacity());
        grown.CopyToEnd(value);
        Swap(grown);
    }

    // The names that range-for and the standard algorithms look for.
    T* begin() noexcept { return m_begin; }
    T* end() noexcept { return m_end; }
    const T* begin() const noexcept { return m_begin; }
    const T* end() const noexcept { return m_end; }
    void push_back(const T& value) { PushBack(value); }

private:
    Vector(const Vector& source, std::uint32_t capacity) : Vector(capacity) {
        m_end = std::uninitialized_copy(source.begin(), source.end(), m_begin);
    }

    void CopyToEnd(const T& value) {
        std::construct_at(m_end, value);
        ++m_end;
    }

    T* m_begin = nullptr;
    T* m_end = nullptr;
    T* m_capacityEnd = nullptr;
};

}  // namespace qo::pkl
