#pragma once

#include <cstdint>
#include <functional>

#include "base/ComPtr.h"
#include "base/Vector.h"
#include "datacache/ToAttrRequestDa.h"
#include "datacache/ToNamedValuesDa.h"
#include "hostapi/IPluginInstanceDa.h"

namespace DataCache {

class EntityElem;

// One thing that the host can ask for attribute values. It belongs to its entity, which also keeps its id.
class InstElem {
public:
    explicit InstElem(EntityElem& owner) noexcept : m_owner(owner) {}
    InstElem(const InstElem&) = delete;
    InstElem& operator=(const InstElem&) = delete;
    virtual ~InstElem() = default;

    virtual void GetValues(ToAttrRequestDa& request) = 0;
    virtual std::uint32_t GetValueCount(plugin::IAttributeDescriptor& attribute) = 0;

    // Appends the attributes that this instance has beyond those of the host's model.
    virtual void GetInstanceAttributes(qo::pkl::Vector<ToNamedValuesDa>& attributes) = 0;

    EntityElem& GetEntity() const noexcept { return m_owner; }
    const StringBase& GetId() const;
    void SetId(const StringBase& id);

    // A new handle for the host.
    qo::ComPtr<IPluginInstanceDa> CreatePluginInstance();

private:
    EntityElem& m_owner;
};

// Fills `values`, reserved for `capacity` elements, with new handles of the instances 0 to `count` - 1. A
// failure leaves no handle and no block behind.
void WriteHandles(ToValuesDa& values, std::int32_t capacity, std::int32_t count,
                  const std::function<InstElem&(std::int32_t index)>& instanceAt);

}  // namespace DataCache
