#include "datacache/entity/BaseElement.h"

#include <string>
#include <utility>

#include "datacache/ToTagStringDa.h"

namespace DataCache {
namespace {

constexpr wchar_t kGlobalEntity[] = L"";
constexpr wchar_t kTemporaryPrefix[] = L"#";

}  // namespace

BaseElement::BaseElement() {
    AddEntity(kGlobalEntity, std::make_unique<EntityElem>(*this, nullptr));
}

void BaseElement::AddEntity(const StringBase& name, std::unique_ptr<EntityElem> entity) {
    if (!entity)
        throw cErrCodeDa::kUnknownEntity;
    if (!m_entities.try_emplace(name, std::move(entity)).second)
        throw cErrCodeDa::kDuplicateEntity;
}

EntityElem& BaseElement::EntityByName(std::wstring_view name) const {
    const auto found = m_entities.find(name);
    return found != m_entities.end() ? *found->second : *m_entities.at(kGlobalEntity);
}

void BaseElement::LoadAllEntities() {
    for (const auto& [name, entity] : m_entities)
        entity->EnsureLoaded();
}

StringBase BaseElement::MakeTemporaryId(const std::shared_ptr<InstElem>& instance) {
    StringBase id(kTemporaryPrefix, std::to_wstring(++m_temporaryCount));
    m_temporaries[id] = instance;
    return id;
}

StringBase BaseElement::ReferenceOf(const InstElem& instance) {
    return StringBase(MakeTag(instance.GetEntity().GetName(), instance.GetId()));
}

InstElem& BaseElement::ResolveReference(std::wstring_view reference) const {
    ToTagStringDa tag(reference);
    if (!tag.Parse())
        throw cErrCodeDa::kBadReference;
    if (!tag.GetText().starts_with(kTemporaryPrefix))
        return EntityByName(tag.GetTagName()).GetInstanceById(tag.GetText());

    const auto found = m_temporaries.find(tag.GetText());
    if (found == m_temporaries.end() || found->second.expired())
        throw cErrCodeDa::kBadReference;
    return *found->second.lock();
}

}  // namespace DataCache
