#pragma once

#include <cstdint>
#include <vector>

#include "datacache/entity/InstElem.h"

// Asks an instance what the host would ask it, by the names of its entity's attributes. An attribute that
// the entity does not have throws cErrCodeDa::kNoData.
namespace DataCache {

// The instance behind each handle. The handles stay the caller's.
std::vector<InstElem*> InstElemsOf(const ToValuesDa& handles);

// The caller releases the handles among the values.
ToValuesDa AttributeValues(InstElem& instance, const StringBase& attribute, std::uint32_t maxCount = 1);

// Empty when the attribute "name" has no value.
StringBase NameOf(InstElem& instance);

// The first instance that a relation names, or null; and all of them.
InstElem* RelatedInstance(InstElem& instance, const StringBase& relation);
std::vector<InstElem*> RelatedInstances(InstElem& instance, const StringBase& relation,
                                        std::uint32_t maxCount = INT32_MAX);

}  // namespace DataCache
