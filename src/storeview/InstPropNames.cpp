/*
 * Collects the names of the attributes that are listed as properties of an instance: first those
 * of its entity that pass IsListed, then the instance's own, without the ones that begin with two
 * underscores.
 */
#include "storeview/InstPropNames.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "liroImpl/model/com/VariantTypes.h"
#include "storeview/HostCalls.h"

namespace qo::qar::liroImpl {
namespace {

std::span<const StringBase> NamesIn(INameList& list) {
    const std::uint32_t count = list.GetCount();
    // Only a list with names must give a pointer to them; an empty one may give null.
    return {count == 0 ? nullptr : Required(list.GetNames()), count};
}

bool IsListed(IEntity& entity, const StringBase& name) {
    // A failure counts as not listed, so one attribute that the host refuses does not end the
    // whole collection.
    return AskHostOrDefault([&] {
        return com::IsValueDataType(AdoptRequired(entity.GetElement(name))->GetKind()) &&
               !IsBulkAttribute(name);
    });
}

}  // namespace

CInstPropNames::CInstPropNames(IInstance& hostInstance) : instance(&hostInstance) {
    // The result is dropped on purpose: a host failure ends the collecting, but the names copied
    // so far remain.
    AskHost({}, [&] {
        const auto entity = EntityOf(*instance);
        const auto common = AdoptRequired(entity->GetAttributeNames());
        const auto own = Adopt(instance->GetAttributeNames());
        std::ranges::copy_if(NamesIn(*common), std::back_inserter(names),
                             [&](const StringBase& name) { return IsListed(*entity, name); });
        // The null check waits until here so that the entity's names are kept even when the
        // instance gives no list.
        std::ranges::copy_if(NamesIn(*Required(own.Get())), std::back_inserter(names),
                             [](const StringBase& name) { return !name.View().starts_with(L"__"); });
        return S_OK;
    });
}

bool IsBulkAttribute(const StringBase& name) {
    return name.EqualsNoCase(L"values") || name.EqualsNoCase(L"generation_parameters");
}

}  // namespace qo::qar::liroImpl
