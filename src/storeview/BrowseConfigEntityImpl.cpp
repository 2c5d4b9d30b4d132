/*
 * Builds one node of a browse tree from a host entity, deriving its path and the name of the
 * relation that leads back to its parent.
 */
#include "storeview/BrowseConfigEntityImpl.h"

#include "liroImpl/model/com/CollectionImpl.h"
#include "storeview/HostCalls.h"

namespace qo::qar::liroImpl {
namespace {

StringBase InverseOf(IEntity& entity, const StringBase& relation) {
    const auto inverse = Adopt(AdoptRequired(entity.GetElement(relation))->GetInverse());
    // A relation need not have an inverse; the name is then empty.
    return inverse ? HostText(*inverse, &IElement::GetName) : StringBase();
}

}  // namespace

// A root named Order gets the path /#Order, a child just the name of its relation. That relation
// is looked up on the parent's host entity, so `name` must exist there.
tBrowseConfigEntityImpl::tBrowseConfigEntityImpl(IEntity& hostEntity, const StringBase& name,
                                                 const StringBase& representedBy,
                                                 tBrowseConfigEntityImpl* parent)
    : m_hostEntity(&hostEntity),
      m_representedBy(representedBy.IsEmpty() ? kNameAttribute : representedBy),
      m_path(parent ? name : L"/#" + name),
      m_parentRelation(parent ? InverseOf(parent->HostEntity(), name) : StringBase()),
      m_parent(parent) {}

HRESULT tBrowseConfigEntityImpl::QueryInterface(REFIID, void** out) {
    return com::RefuseQuery(out);
}

StringBase tBrowseConfigEntityImpl::GetName() {
    return HostText(*m_hostEntity, &IEntity::GetName);
}

}  // namespace qo::qar::liroImpl
