#pragma once

#include <deque>

#include "core/Object.h"
#include "hostapi/store/IModel.h"

namespace liro::standin::core {

struct Entity;
struct Model;

// An attribute or a relation of an entity.
struct Element final : StorePart<Only<IElement>> {
    using StorePart::StorePart;

    void GetName(StringBase& text) override { text = Reply("Element::GetName", name); }
    std::int32_t GetKind() override { return Reply("Element::GetKind", kind); }
    IEntity* GetTargetEntity() override;
    IElement* GetInverse() override;

    std::wstring name;
    std::int32_t kind = kRelation;
    Entity* target = nullptr;
    std::wstring inverse;
};

// A kind of instance. It has the elements of its base too.
struct Entity final : StorePart<Only<IEntity>> {
    Entity(Model& model, std::wstring entityName);

    bool Is(const IEntity* other) const { return other == this || (base && base->Is(other)); }
    Element* Find(std::wstring_view elementName);

    void GetName(StringBase& text) override { text = Reply("Entity::GetName", name); }
    INameList* GetAttributeNames() override;
    IList<IEntity>* GetEntities() override;
    IElement* GetElement(const StringBase& elementName) override;
    bool HasElement(const StringBase& elementName) override;
    IElement* FindElement(const StringBase& elementName) override;

    std::wstring name;
    Entity* base = nullptr;
    std::vector<Entity*> derived;
    std::deque<Element> elements;
};

// The entities of a store.
struct Model final : StorePart<Only<IModel>> {
    using StorePart::StorePart;

    Entity* Find(std::wstring_view name);
    Entity& FindOrAdd(const std::wstring& name);

    IEntity* GetEntity(const StringBase& name) override;
    IEntity* GetEntityOf(IInstance* instance) override;
    IEntity* GetKindEntity(const StringBase& name) override;

    std::deque<Entity> entities;
};

// The item of that name, or null.
template <class Items>
auto* FindNamed(Items& items, std::wstring_view name) {
    const auto found =
        std::ranges::find_if(items, [&](const auto& item) { return SameName(item.name, name); });
    return found == items.end() ? nullptr : &*found;
}

}  // namespace liro::standin::core
