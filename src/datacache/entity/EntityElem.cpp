#include "datacache/entity/EntityElem.h"

#include <utility>

#include "base/StringCompare.h"
#include "datacache/entity/BaseElement.h"

namespace DataCache {
namespace {

// Nearly every id is a position. That has no case, so it serves as its own key and needs no collation.
std::string KeyOf(std::wstring_view id) {
    if (id.find_first_not_of(L"0123456789 ") == std::wstring_view::npos)
        return {id.begin(), id.end()};
    return qo::pkl::NoCaseKey(id);
}

}  // namespace

EntityElem::EntityElem(BaseElement& owner, plugin::IEntityDescriptor* descriptor) noexcept
    : m_owner(owner), m_descriptor(descriptor) {}

plugin::IEntityDescriptor& EntityElem::GetDescriptor() const {
    if (!m_descriptor)
        throw cErrCodeDa::kUnknownEntity;
    return *m_descriptor;
}

StringBase EntityElem::GetName() const {
    StringBase name;
    GetDescriptor().GetName(name);
    return name;
}

void EntityElem::EnsureLoaded() {
    if (m_loaded || !m_instances.empty())
        return;
    try {
        LoadInstances();
    } catch (...) {
        m_instances.clear();
        m_byIdKey.clear();
        m_entries.clear();
        throw;
    }
    m_loaded = true;
}

std::span<InstElem* const> EntityElem::GetInstances() {
    EnsureLoaded();
    return m_instances;
}

InstElem& EntityElem::GetInstanceById(std::wstring_view id) {
    EnsureLoaded();
    const auto found = m_byIdKey.find(KeyOf(id));
    if (found == m_byIdKey.end())
        throw cErrCodeDa::kUnknownInstance;
    return *found->second;
}

const StringBase& EntityElem::GetIdOf(const InstElem* instance) const {
    const auto found = m_entries.find(instance);
    if (found == m_entries.end())
        throw cErrCodeDa::kUnknownInstance;
    return found->second.id;
}

void EntityElem::AddInstance(const StringBase& id, std::shared_ptr<InstElem> instance) {
    if (!instance)
        throw cErrCodeDa::kBadReference;
    Entry& entry = m_entries[instance.get()];
    if (!entry.owned) {
        m_instances.push_back(instance.get());
        entry.owned = std::move(instance);
    }
    SetInstanceId(id, entry.owned.get());
}

void EntityElem::AddTemporaryInstance(const std::shared_ptr<InstElem>& instance) {
    if (!instance)
        throw cErrCodeDa::kBadReference;
    AddInstance(m_owner.MakeTemporaryId(instance), instance);
}

void EntityElem::SetInstanceId(const StringBase& id, InstElem* instance) {
    if (!instance)
        throw cErrCodeDa::kBadReference;
    m_entries[instance].id = id;
    m_byIdKey[KeyOf(id)] = instance;
}

}  // namespace DataCache
