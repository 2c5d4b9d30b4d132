#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/ComPtr.h"
#include "datacache/entity/InstElem.h"
#include "hostapi/IModelDefinition.h"

namespace DataCache {

class BaseElement;

// One kind of thing in the host's model, with its instances. These are built on the first question and stay
// as long as the entity. Ids ignore case. Failures are thrown as cErrCodeDa.
class EntityElem {
public:
    // Only the global entity has no descriptor.
    EntityElem(BaseElement& owner, plugin::IEntityDescriptor* descriptor) noexcept;
    EntityElem(const EntityElem&) = delete;
    EntityElem& operator=(const EntityElem&) = delete;
    virtual ~EntityElem() = default;

    BaseElement& GetOwner() const noexcept { return m_owner; }
    plugin::IEntityDescriptor& GetDescriptor() const;
    // As the descriptor gives it.
    StringBase GetName() const;

    // Builds the instances unless that is done. A failure keeps none, and the next question tries again.
    void EnsureLoaded();

    std::uint32_t GetInstanceCount() { return static_cast<std::uint32_t>(GetInstances().size()); }
    std::span<InstElem* const> GetInstances();
    InstElem& GetInstanceById(std::wstring_view id);

    // These two build nothing.
    const StringBase& GetIdOf(const InstElem* instance) const;
    bool ContainsInstance(const InstElem* instance) const { return m_entries.contains(instance); }

    // An instance that is there already only gets the new id.
    void AddInstance(const StringBase& id, std::shared_ptr<InstElem> instance);
    void AddTemporaryInstance(const std::shared_ptr<InstElem>& instance);

    // The id stops naming another instance. An earlier id of this one stays good for look-ups.
    void SetInstanceId(const StringBase& id, InstElem* instance);

protected:
    // Adds the instances.
    virtual void LoadInstances() {}

private:
    struct Entry {
        StringBase id;
        std::shared_ptr<InstElem> owned;  // null for an instance that has only been given an id
    };

    BaseElement& m_owner;
    qo::ComPtr<plugin::IEntityDescriptor> m_descriptor;
    bool m_loaded = false;
    std::vector<InstElem*> m_instances;
    std::unordered_map<const InstElem*, Entry> m_entries;
    std::unordered_map<std::string, InstElem*> m_byIdKey;
};

}  // namespace DataCache
