#pragma once

#include <cstdint>

#include "base/InterfaceId.h"
#include "hostapi/store/IList.h"

namespace DataCache {
struct Int128;
}

namespace qo::qar {

struct IColumnList;
struct IEntity;
struct IStore;

// The values of an attribute, by index from 0. The host converts them to the type that is asked for.
struct IAttributeValues : IUnknown {
    static constexpr IID kIid = pkl::MakeGuid("{35087E98-E9B8-4F48-AA60-FEAE485BCF14}");

    virtual std::uint8_t GetUInt8(std::int32_t index) = 0;
    virtual std::uint16_t GetUInt16(std::int32_t index) = 0;
    virtual std::uint32_t GetUInt32(std::int32_t index) = 0;
    virtual std::int16_t GetInt16(std::int32_t index) = 0;
    virtual std::int32_t GetInt32(std::int32_t index) = 0;
    virtual float GetFloat(std::int32_t index) = 0;
    virtual double GetDouble(std::int32_t index) = 0;
    virtual void GetText(StringBase& text, std::int32_t index) = 0;
    virtual void GetTime(DataCache::Int128& time, std::int32_t index) = 0;
    // A value is valid when the four low bits are set.
    virtual std::uint16_t GetFlags(std::int32_t index) = 0;
};

// An attribute of one instance. It offers IAttributeValues.
struct IAttribute : IUnknown {
    virtual std::uint32_t GetCount() = 0;
    // In the numbering of enumDataType.
    virtual std::int32_t GetDataType() = 0;
};

// One thing in a store, such as a test, a measurement or a quantity. It offers IInstanceAccess.
struct IInstance : IUnknown {
    // Of a measurement.
    virtual IColumnList* GetColumns() = 0;
    virtual IStore* GetStore() = 0;
    // Also true for an instance of a derived entity.
    virtual bool IsOfEntity(IEntity* entity) = 0;
    virtual void Refresh() = 0;
    // Only those that it has beyond its entity's.
    virtual INameList* GetAttributeNames() = 0;
    // Null when there is none.
    virtual IAttribute* GetAttribute(const StringBase& name) = 0;
};

// Reads and navigates by name, alike from a store, an instance and a configuration item.
struct IInstanceAccess : IUnknown {
    static constexpr IID kIid = pkl::MakeGuid("{9B03E039-20FD-4B12-AB62-23B367C5CF7E}");

    virtual void GetAttributeText(StringBase& text, const StringBase& name) = 0;
    // Null when there is none.
    virtual IInstance* GetRelatedInstance(const StringBase& relation) = 0;
    // `path` is a relation, or "/#" and an entity's name for all instances of that entity.
    virtual IList<IInstance>* GetRelatedInstances(const StringBase& path) = 0;
};

}  // namespace qo::qar
