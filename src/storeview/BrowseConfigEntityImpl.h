/*
 * Declares a node that keeps its strings from construction on, a list of its children and a way
 * back to its parent. A tree is built from the top, because a child's constructor needs its
 * parent. Constructing a child does not list it there: AddChild must follow, or the child knows
 * its parent but the parent does not show it.
 */
#pragma once

#include "base/RefCounted.h"
#include "storeview/BrowseEntityList.h"

namespace qo::qar::liroImpl {

// One entity of a browse configuration.
class tBrowseConfigEntityImpl final : public RefCounted<IBrowseConfigEntity> {
public:
    // `name` is that of the entity for a root, else that of the parent's relation to it. With an empty
    // `representedBy` the instances go by their "name". Throws qo::qar::Exception.
    tBrowseConfigEntityImpl(IEntity& hostEntity, const StringBase& name, const StringBase& representedBy,
                            tBrowseConfigEntityImpl* parent);

    // The reference holds while this node lives, which keeps the entity alive.
    IEntity& HostEntity() const { return *m_hostEntity; }
    // Does not set the child's parent, so pass a child that was constructed with this node as its
    // parent.
    void AddChild(IBrowseConfigEntity& child) { m_children.Append(child); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override;
    StringBase GetPath() override { return m_path; }
    StringBase GetName() override;
    StringBase GetRepresentedBy() override { return m_representedBy; }
    bool HasChildren() override { return GetChildCount() != 0; }
    std::uint32_t GetChildCount() override { return m_children.Count(); }
    StringBase GetFirstChildPath() override { return m_children.FirstPath(); }
    ComPtr<IBrowseConfigEntity> GetFirstChild() override { return m_children.FirstItem(); }
    StringBase GetNextChildPath() override { return m_children.NextPath(); }
    ComPtr<IBrowseConfigEntity> GetNextChild() override { return m_children.NextItem(); }
    StringBase GetParentRelation() override { return m_parentRelation; }
    // Null for a root.
    ComPtr<IBrowseConfigEntity> GetParent() override { return ComPtr(m_parent); }

    // The reserved calls touch no state and give fixed answers; Reserved6 reports failure.
    StringBase Reserved1() override { return {}; }
    StringBase Reserved2() override { return {}; }
    bool Reserved3() override { return false; }
    std::uint32_t Reserved4() override { return 0; }
    std::uint32_t Reserved5() override { return 0; }
    HRESULT Reserved6() override { return E_POINTER; }
    void Reserved7() override {}
    void Reserved8() override {}

private:
    ComPtr<IEntity> m_hostEntity;
    StringBase m_representedBy;
    StringBase m_path;
    // Empty for a root, but also for a relation without an inverse, so only GetParent tells
    // whether this is a root.
    StringBase m_parentRelation;
    // Not counted: a child does not keep its parent alive, so the parent must still exist when
    // GetParent is called.
    IBrowseConfigEntity* m_parent;
    BrowseEntityList m_children;
};

}  // namespace qo::qar::liroImpl
