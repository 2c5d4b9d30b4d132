#pragma once

#include <cstdint>

#include "base/InterfaceId.h"
#include "base/StringBase.h"

namespace DataCache {
struct Int128;
}

namespace qo::qar {

struct IInstance;

// A range of a column's values. Each array has GetCount elements and is valid until the block is released.
// The host converts to the type that is asked for, and throws when it cannot.
struct IValueBlock : IUnknown {
    virtual std::uint32_t GetCount() = 0;
    virtual std::int32_t GetDataType() = 0;
    virtual const std::uint8_t* GetUInt8s() = 0;
    virtual const std::uint16_t* GetUInt16s() = 0;
    virtual const std::uint32_t* GetUInt32s() = 0;
    virtual const std::int8_t* GetInt8s() = 0;
    virtual const std::int16_t* GetInt16s() = 0;
    virtual const std::int32_t* GetInt32s() = 0;
    virtual const std::int64_t* GetInt64s() = 0;
    virtual const float* GetFloats() = 0;
    virtual const double* GetDoubles() = 0;
    virtual const StringBase* GetTexts() = 0;
    virtual const DataCache::Int128* GetTimes() = 0;
    // A value is valid when the four low bits are set.
    virtual const std::uint16_t* GetFlags() = 0;
};

// How a column keeps its values. The host has further codes.
enum class Representation : std::int32_t { Stored = 0, ImplicitLinear = 2, AlsoStored = 4 };

// What a column answers about its representation.
struct IColumnRepresentation : IUnknown {
    static constexpr IID kIid = pkl::MakeGuid("{ACD1893F-BA13-499E-9EDB-D7F6227D30D2}");

    // Answers the parameters; those of ImplicitLinear are the start value and the increment.
    virtual IValueBlock* GetRepresentation(Representation& representation) = 0;
};

// The values of one quantity. It offers IColumnRepresentation.
struct IColumn : IUnknown {
    virtual std::uint32_t GetCount() = 0;
    // In the numbering of enumDataType, with 24 as a second code for text.
    virtual std::int32_t GetDataType() = 0;
    virtual IValueBlock* ReadBlock(std::uint64_t first, std::uint64_t count) = 0;
};

// The columns of one measurement.
struct IColumnList : IUnknown {
    virtual IColumn* GetColumn(IInstance* quantity) = 0;
};

}  // namespace qo::qar
