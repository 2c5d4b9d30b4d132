#pragma once

#include <utility>

#include "base/RefCounted.h"
#include "liroImpl/model/IQARSimplifiedStoreImpl.h"
#include "storeview/QARElementImpl.h"

namespace qo::qar::liroImpl {

// Where in a store an element was found.
struct ElementOrigin {
    IInstance& instance;
    IBrowseConfigEntity& entity;
    IQARElementImpl* parent;  // null when it was not reached from one
    IQARSimplifiedStoreImpl& store;
};

// An element's hold on its parent. In a cyclic tree the line of parents is as long as a script cares to walk,
// so it is taken apart in a loop; by recursion it would overflow the stack.
class ParentLink {
protected:
    explicit ParentLink(IQARElementImpl* parent) : m_parent(parent) {}

    ~ParentLink() {
        ParentLink* link = nullptr;
        while ((link = dynamic_cast<ParentLink*>(m_parent.Get())) && !link->IsShared())
            m_parent = std::exchange(link->m_parent, nullptr);
    }

    IQARElementImpl* Parent() const { return m_parent.Get(); }

private:
    virtual bool IsShared() const = 0;

    ComPtr<IQARElementImpl> m_parent;
};

// An element in its place: it keeps its parent and its store alive, and has the store make its neighbours.
template <class Interface>
class tSimplifiedQARElementImpl : public RefCounted<tQARElementImpl<Interface>>, public ParentLink {
public:
    explicit tSimplifiedQARElementImpl(const ElementOrigin& origin)
        : RefCounted<tQARElementImpl<Interface>>(origin.instance, origin.entity),
          ParentLink(origin.parent),
          m_store(&origin.store) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        return AnswerQuery<Interface>(this, id, out);
    }

    HRESULT GetRelatedElement(IQARElementImpl** parent) final {
        return Parent() ? HandOut(Parent(), parent) : tQARElementImpl<Interface>::GetRelatedElement(parent);
    }

protected:
    IQARSimplifiedStoreImpl& GetStore() const { return *m_store; }

    HRESULT CreateChild(IInstance& instance, IBrowseConfigEntity& entity, IQARElementImpl** child) override {
        return m_store->CreateElement(&instance, &entity, this, child);
    }

private:
    HRESULT CreateRelated(IInstance& instance, IQARElementImpl** parent) final {
        return m_store->CreateElement(&instance, this->GetBrowseEntity().GetParent().Get(), nullptr, parent);
    }

    bool IsShared() const final { return this->ReferenceCount() > 1; }

    ComPtr<IQARSimplifiedStoreImpl> m_store;
};

}  // namespace qo::qar::liroImpl
