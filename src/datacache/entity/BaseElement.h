#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "base/StringCompare.h"
#include "datacache/entity/EntityElem.h"

namespace DataCache {

// A model as the host sees it: it owns the entities, whose names ignore case, and translates between
// instances and their reference texts. Failures are thrown as cErrCodeDa.
class BaseElement {
public:
    BaseElement();
    BaseElement(const BaseElement&) = delete;
    BaseElement& operator=(const BaseElement&) = delete;
    virtual ~BaseElement() = default;

    // The concrete model.
    virtual BaseElement& Self() noexcept { return *this; }

    virtual void Load(plugin::IModelDefinition& definition) = 0;
    virtual StringBase GetName() = 0;
    virtual StringBase GetDescription() = 0;
    virtual StringBase GetDataFilePath() { return {}; }

    void AddEntity(const StringBase& name, std::unique_ptr<EntityElem> entity);

    // An unknown name gives the global entity, which has no instances.
    EntityElem& EntityByName(std::wstring_view name) const;

    void LoadAllEntities();

    // "#1", "#2" and so on. Such an id resolves under any entity's name.
    StringBase MakeTemporaryId(const std::shared_ptr<InstElem>& instance);

    // The id in a tag named after the entity.
    static StringBase ReferenceOf(const InstElem& instance);
    InstElem& ResolveReference(std::wstring_view reference) const;

private:
    std::map<StringBase, std::unique_ptr<EntityElem>, qo::pkl::NoCaseLess> m_entities;
    std::uint32_t m_temporaryCount = 0;
    std::map<StringBase, std::weak_ptr<InstElem>, qo::pkl::NoCaseLess> m_temporaries;
};

}  // namespace DataCache
