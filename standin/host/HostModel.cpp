#include "host/HostModel.h"

#include <sstream>

namespace liro::standin {
namespace {

// Attribute names, separated by blanks.
struct EntityRow {
    std::wstring_view nameEnd;
    const wchar_t* structure;
    const wchar_t* properties;
};

constexpr EntityRow kEntities[] = {
    {L"mqx_root", L"channelgroups registercomments instance_attributes",
     L"name description title author datetime registertxt1 registertxt2 registertxt3"},
    {L"mqx_channelgroup", L"channels submatrices root instance_attributes",
     L"name description registertxt1 registertxt2 registertxt3"},
    {L"mqx_channel", L"datatype group local_columns instance_attributes",
     L"name description unit_string minimum maximum "
     L"registerint1 registerint2 registerint3 registerint4 registerint5 registerint6 "
     L"registerval1 registerval2 registerval3 registerval4 registerval5 registerval6 "
     L"registertxt1 registertxt2 registertxt3"},
    {L"submatrix", L"name measurement number_of_rows local_columns", L""},
    {L"localcolumn",
     L"name measurement_quantity submatrix sequence_representation values generation_parameters "
     L"global_flag flags",
     L""},
    {L"_sequence", L"values", L""},
};

Attributes Describe(const wchar_t* names) {
    Attributes attributes;
    std::wistringstream list(names);
    for (std::wstring name; list >> name;)
        attributes.push_back(qo::MakeCom<AttributeDescriptor>(name));
    return attributes;
}

}  // namespace

EntityDescriptor::EntityDescriptor(std::wstring_view name) : m_name(name) {
    for (const EntityRow& row : kEntities) {
        if (name.ends_with(row.nameEnd)) {
            m_structure = Describe(row.structure);
            m_properties = Describe(row.properties);
        }
    }
}

AttributeDescriptor* EntityDescriptor::Find(std::wstring_view name) const {
    for (const Attributes* attributes : {&m_structure, &m_properties}) {
        for (const auto& attribute : *attributes) {
            if (attribute->Name() == name)
                return attribute.Get();
        }
    }
    return nullptr;
}

void HostModel::DeclareNamespace(const StringBase& address, const StringBase& prefix) {
    m_namespace = {std::wstring(address.View()), std::wstring(prefix.View())};
}

EntityDescriptor* HostModel::GetEntityDescriptor(const StringBase& name) {
    m_declared.emplace_back(name.View());
    return &Entity(name);
}

EntityDescriptor& HostModel::Entity(std::wstring_view name) {
    auto entity = m_entities.find(name);
    if (entity == m_entities.end())
        entity = m_entities.emplace(name, qo::MakeCom<EntityDescriptor>(name)).first;
    return *entity->second;
}

}  // namespace liro::standin
