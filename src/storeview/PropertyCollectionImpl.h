#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "base/RefCounted.h"
#include "liroImpl/model/IPropertyImpl.h"
#include "storeview/InstPropNames.h"
#include "storeview/QARPropertyImpl.h"

namespace qo::qar::liroImpl {

// Names with static storage.
using HiddenNames = std::span<const std::wstring_view>;

// The attributes of an element of another store, as read-only properties. It keeps only their names, and
// makes a new property on every fetch. Hidden properties are listed and found like all others.
class CPropertyCollectionImpl final : public RefCounted<IPropertyCollectionImpl> {
public:
    CPropertyCollectionImpl(std::shared_ptr<const tListInstPropNames> names, HiddenNames hidden)
        : m_names(std::move(names)), m_hidden(hidden) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override;
    HRESULT Item(std::int32_t index, IPropertyImpl** property) override;
    HRESULT Count(std::uint32_t* count) override;
    HRESULT NewEnum(com::tIIteratorImpl<IPropertyImpl>** iterator) override;
    // Also finds attributes that are not listed, and by "relation.name" those of a related instance.
    HRESULT ItemByName(std::wstring_view name, IPropertyImpl** property) override;
    HRESULT Exists(std::wstring_view name, bool* exists) override;

    HRESULT Remove(std::int32_t) override { return E_NOTIMPL; }
    HRESULT RemoveAll() override { return E_NOTIMPL; }
    HRESULT Swap(std::int32_t, std::int32_t) override { return E_NOTIMPL; }
    HRESULT RemoveByName(std::wstring_view) override { return E_NOTIMPL; }
    HRESULT AddText(std::wstring_view, std::wstring_view, IPropertyImpl**) override { return E_NOTIMPL; }
    HRESULT Add(std::wstring_view, const VARIANT&, IPropertyImpl**) override { return E_NOTIMPL; }
    HRESULT AddProperties(IPropertyCollectionImpl*, std::wstring_view) override { return E_NOTIMPL; }

private:
    // With an empty relation it asks the listed instances themselves.
    HRESULT FindProperty(const StringBase& relation, const StringBase& name, IPropertyImpl** property) const;
    // Null when the instance has no such attribute with values, and when the host fails.
    ComPtr<IPropertyImpl> GetProperty(IInstance& instance, const StringBase& name) const;
    ComPtr<IPropertyImpl> CreateItem(ComPtr<IAttributeValues> values,
                                     CQARPropertyImpl::Description description) const;

    std::shared_ptr<const tListInstPropNames> m_names;
    HiddenNames m_hidden;
};

}  // namespace qo::qar::liroImpl
