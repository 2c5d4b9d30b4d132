#pragma once

#include <cstdint>

#include "datacache/ToValuesDa.h"

namespace DataCache {

// A value array that uses its block again as long as the type stays and the elements fit. In all else it is
// a ToValuesDa, whose own setters it hides because they don't know the capacity.
class ToValuesBufferDa : private ToValuesDa {
public:
    ToValuesBufferDa() noexcept = default;
    ToValuesBufferDa(DataTypeDa type, std::int32_t count, const void* data) { SetValues(type, data, count); }
    ToValuesBufferDa(DataTypeDa type, std::int32_t count, std::int32_t capacity, void* data, bool notOwned) {
        Attach(type, count, capacity, data, notOwned);
    }
    ToValuesBufferDa(const ToValuesBufferDa& other) : ToValuesDa(other), m_capacity(m_count) {}
    ToValuesBufferDa& operator=(const ToValuesBufferDa& other);

    const ToValuesDa& Values() const noexcept { return *this; }
    std::int32_t GetCapacity() const noexcept { return m_data ? m_capacity : 0; }
    bool operator==(const ToValuesBufferDa& other) const { return Values() == other.Values(); }

    void SetValues(DataTypeDa type, const void* data, std::int32_t count);
    void SetDoubles(std::int32_t count, const double* values) { SetValues(DT_DOUBLE, values, count); }
    template <Element T>
    ToValuesBufferDa& SetValue(const T& value) {
        SetValues(kDataTypeOf<T>, &value, 1);
        return *this;
    }
    ToValuesBufferDa& SetValue(const wchar_t* text) { return SetValue(StringBase(text)); }
    ToValuesBufferDa& SetValue(const char* text) { return SetValue(StringBase(text)); }

    void* Reserve(DataTypeDa type, std::int32_t count);
    void WriteAt(std::int32_t position, const ToValuesDa& source);

    // Unless the block is `notOwned`, the buffer will free it.
    bool Attach(DataTypeDa type, std::int32_t count, std::int32_t capacity, void* data, bool notOwned);

    // Exchanges the contents.
    void TakeFrom(ToValuesDa& values) noexcept;
    void Swap(ToValuesBufferDa& other) noexcept;

    using ToValuesDa::Abort;
    using ToValuesDa::Clear;
    using ToValuesDa::ClearUnlessReserved;
    using ToValuesDa::Commit;
    using ToValuesDa::Detach;
    using ToValuesDa::ElementAt;
    using ToValuesDa::Elements;
    using ToValuesDa::GetAs;
    using ToValuesDa::GetCount;
    using ToValuesDa::GetData;
    using ToValuesDa::GetId;
    using ToValuesDa::GetRange;
    using ToValuesDa::GetString;
    using ToValuesDa::GetTime;
    using ToValuesDa::GetType;
    using ToValuesDa::IsReserved;
    using ToValuesDa::ReleaseAndClear;
    using ToValuesDa::Truncate;

private:
    friend class ToValuesDa;

    bool CanReuse(DataTypeDa type, std::int32_t count) const noexcept;

    std::int32_t m_capacity = 0;  // of the block, when there is one
};

}  // namespace DataCache
