#pragma once

#include <cstdint>

#include "hostapi/store/IList.h"

namespace qo::qar {

struct IEntity;
struct IInstance;

// An attribute or a relation of an entity.
struct IElement : IUnknown {
    static constexpr std::int32_t kRelation = 40;

    virtual void GetName(StringBase& name) = 0;
    // An attribute's data type, or kRelation.
    virtual std::int32_t GetKind() = 0;
    virtual IEntity* GetTargetEntity() = 0;
    // The relation that leads back; null when there is none.
    virtual IElement* GetInverse() = 0;
};

// A kind of instance. Each entity is one object, so entities compare by address.
struct IEntity : IUnknown {
    virtual void GetName(StringBase& name) = 0;
    virtual INameList* GetAttributeNames() = 0;
    // The entities derived from this one.
    virtual IList<IEntity>* GetEntities() = 0;
    // Throws when there is none, where FindElement answers null.
    virtual IElement* GetElement(const StringBase& name) = 0;
    virtual bool HasElement(const StringBase& name) = 0;
    virtual IElement* FindElement(const StringBase& name) = 0;
};

// The entities of a store. Each look-up answers null when there is none.
struct IModel : IUnknown {
    virtual IEntity* GetEntity(const StringBase& name) = 0;
    virtual IEntity* GetEntityOf(IInstance* instance) = 0;
    virtual IEntity* GetKindEntity(const StringBase& name) = 0;
};

}  // namespace qo::qar
