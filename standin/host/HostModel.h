#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/RefCounted.h"
#include "hostapi/IModelDefinition.h"

namespace liro::standin {

// A counted object of the host's that answers no interface but IUnknown.
template <class Interface>
class HostObject : public qo::RefCounted<Interface> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        return qo::AnswerQuery<IUnknown>(this, id, out);
    }
};

// An attribute whose two names are the same.
class AttributeDescriptor final : public HostObject<DataCache::plugin::IAttributeDescriptor> {
public:
    explicit AttributeDescriptor(std::wstring_view name) : m_name(name) {}

    StringBase& GetName(StringBase& name) override { return name = m_name; }
    StringBase& GetBaseName(StringBase& name) override { return name = m_name; }
    const std::wstring& Name() const { return m_name; }

private:
    std::wstring m_name;
};

using Attributes = std::vector<qo::ComPtr<AttributeDescriptor>>;

// An entity with the attributes that the host's model gives it; none when the model doesn't know the name.
class EntityDescriptor final : public HostObject<DataCache::plugin::IEntityDescriptor> {
public:
    explicit EntityDescriptor(std::wstring_view name);

    StringBase& GetName(StringBase& name) override { return name = m_name; }
    AttributeDescriptor* GetAttributeDescriptor(const StringBase& name) override { return Find(name); }

    // Null when the entity has no such attribute.
    AttributeDescriptor* Find(std::wstring_view name) const;

    // The attributes that a script sets as an element's built-in properties.
    const Attributes& Properties() const { return m_properties; }

private:
    std::wstring m_name;
    Attributes m_structure;  // relations and what describes the values
    Attributes m_properties;
};

// The host's data model. It records what the plug-in declared.
class HostModel final : public HostObject<DataCache::plugin::IModelDefinition> {
public:
    void DeclareNamespace(const StringBase& address, const StringBase& prefix) override;
    EntityDescriptor* GetEntityDescriptor(const StringBase& name) override;

    EntityDescriptor& Entity(std::wstring_view name);

    // Address and prefix.
    const std::pair<std::wstring, std::wstring>& Namespace() const { return m_namespace; }
    // In the order in which the plug-in asked for them.
    const std::vector<std::wstring>& DeclaredEntities() const { return m_declared; }

private:
    std::map<std::wstring, qo::ComPtr<EntityDescriptor>, std::less<>> m_entities;
    std::pair<std::wstring, std::wstring> m_namespace;
    std::vector<std::wstring> m_declared;
};

}  // namespace liro::standin
