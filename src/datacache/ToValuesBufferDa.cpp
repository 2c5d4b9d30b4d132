/*
 * Adds a capacity to the value array, so that new values of the same type can go into the block
 * that is already there. What doesn't fit is left to ToValuesDa, which builds a new block, and
 * m_capacity then follows from the new count.
 */
#include "datacache/ToValuesBufferDa.h"

#include <algorithm>
#include <utility>

namespace DataCache {

ToValuesBufferDa& ToValuesBufferDa::operator=(const ToValuesBufferDa& other) {
    if (this != &other && !IsReserved())
        SetValues(other.GetType(), other.GetData(), other.GetCount());
    return *this;
}

// Ownership doesn't matter here: an attached block is written in place too.
bool ToValuesBufferDa::CanReuse(DataTypeDa type, std::int32_t count) const noexcept {
    return m_data && !IsReserved() && type == m_type && count >= 0 && count <= m_capacity;
}

void ToValuesBufferDa::SetValues(DataTypeDa type, const void* data, std::int32_t count) {
    // Null data with a positive count goes on to the base, which clears.
    if (CanReuse(type, count) && (data || count == 0)) {
        CopyValues(type, m_data, data, count);
        m_count = count;
        return;
    }
    const void* oldBlock = m_data;
    ToValuesDa::SetValues(type, data, count);
    // The base allocates a new block before it frees the old one, so comparing addresses shows a
    // change reliably.
    if (m_data != oldBlock)
        m_capacity = m_count;
}

void* ToValuesBufferDa::Reserve(DataTypeDa type, std::int32_t count) {
    // The old elements are given up: an Abort clears the array and doesn't bring them back.
    if (count > 0 && CanReuse(type, count)) {
        m_count = count;
        m_flags |= kReserved;
        return m_data;
    }
    void* block = ToValuesDa::Reserve(type, count);
    if (block)
        m_capacity = count;
    return block;
}

void ToValuesBufferDa::WriteAt(std::int32_t position, const ToValuesDa& source) {
    const void* oldBlock = m_data;
    ToValuesDa::WriteAt(position, source, GetCapacity());
    if (m_data != oldBlock)
        m_capacity = m_count;
}

bool ToValuesBufferDa::Attach(DataTypeDa type, std::int32_t count, std::int32_t capacity, void* data,
                              bool notOwned) {
    if (!ToValuesDa::Attach(type, count, data))
        return false;
    m_flags = notOwned ? kNotOwned : 0;
    m_capacity = std::max(count, capacity);
    return true;
}

void ToValuesBufferDa::TakeFrom(ToValuesDa& values) noexcept {
    ToValuesDa::Swap(values);
    // A ToValuesDa doesn't record spare room, so the count is all that is known.
    m_capacity = m_count;
}

void ToValuesBufferDa::Swap(ToValuesBufferDa& other) noexcept {
    ToValuesDa::Swap(other);
    std::swap(m_capacity, other.m_capacity);
}

}  // namespace DataCache
