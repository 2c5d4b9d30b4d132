/*
 * Presents the names of all listed instances as one flat sequence of properties, and asks the host
 * for an attribute only when a property is fetched. Access by index and by name meet in
 * GetProperty, which turns an attribute into a new property or null. An iterator is just a
 * position that fetches through Item, so it sees the shared names as they are at each call.
 */
#include "storeview/PropertyCollectionImpl.h"

#include <algorithm>
#include <utility>

#include "liroImpl/model/com/CollectionImpl.h"
#include "liroImpl/model/com/VariantTypes.h"
#include "storeview/HostCalls.h"

namespace qo::qar::liroImpl {
namespace {

using PropertyIterator = com::tIIteratorImpl<IPropertyImpl>;

// Ends early at a property that the host does not give.
class CPropertyCollectionIteratorImpl final : public RefCounted<PropertyIterator> {
public:
    CPropertyCollectionIteratorImpl(IPropertyCollectionImpl& properties, std::int64_t position)
        : m_properties(&properties), m_position(position) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return com::RefuseQuery(out); }

    HRESULT Next(IPropertyImpl** property) override {
        *property = nullptr;
        // Item takes 32 bits, and without the range check a position of 4294967296 would be cast
        // to 0 and start over. After a failure the position stays, so the next call tries the same
        // property again.
        if (!std::in_range<std::int32_t>(m_position) ||
            FAILED(m_properties->Item(static_cast<std::int32_t>(m_position), property)))
            return S_FALSE;
        ++m_position;
        return S_OK;
    }

    HRESULT Skip(std::int32_t count) override {
        std::uint32_t size = 0;
        m_properties->Count(&size);
        // The position moves even when the answer is S_FALSE. With 3 properties, skipping 2 from
        // position 1 lands on 3, which is past the end.
        m_position += count;
        return m_position < size ? S_OK : S_FALSE;
    }

    HRESULT Reset() override {
        m_position = 0;
        return S_OK;
    }

    HRESULT Clone(PropertyIterator** copy) override {
        // The copy goes on from the current position and shares the collection, but moves
        // independently.
        return HandOut(MakeCom<CPropertyCollectionIteratorImpl>(*m_properties, m_position).Get(), copy);
    }

private:
    // Keeps the collection alive for as long as the iterator is.
    ComPtr<IPropertyCollectionImpl> m_properties;
    std::int64_t m_position;
};

}  // namespace

HRESULT CPropertyCollectionImpl::QueryInterface(REFIID, void** out) {
    return com::RefuseQuery(out);
}

HRESULT CPropertyCollectionImpl::Item(std::int32_t index, IPropertyImpl** property) {
    if (index < 0)
        return E_INVALIDARG;
    // Counts down through the instances. With 3 and 2 names, index 4 leaves 1 after the first
    // instance, and so gives the second name of the second.
    auto rest = static_cast<std::size_t>(index);
    for (const auto& [instance, names] : *m_names) {
        if (rest < names.size()) {
            *property = GetProperty(*instance, names[rest]).Detach();
            // A listed name that the host no longer answers gives E_FAIL, while an index out of
            // range gives E_INVALIDARG.
            return *property ? S_OK : E_FAIL;
        }
        rest -= names.size();
    }
    return E_INVALIDARG;
}

HRESULT CPropertyCollectionImpl::Count(std::uint32_t* count) {
    *count = 0;
    for (const CInstPropNames& entry : *m_names)
        *count += static_cast<std::uint32_t>(entry.names.size());
    return S_OK;
}

HRESULT CPropertyCollectionImpl::NewEnum(PropertyIterator** iterator) {
    return HandOut(MakeCom<CPropertyCollectionIteratorImpl>(*this, 0).Get(), iterator);
}

HRESULT CPropertyCollectionImpl::ItemByName(std::wstring_view name, IPropertyImpl** property) {
    // The last point separates the two parts, so "a.b.c" asks for the attribute "c" over the
    // relation "a.b".
    const std::size_t point = name.rfind(L'.');
    if (point == std::wstring_view::npos)
        return FindProperty({}, StringBase(name), property);
    return FindProperty(StringBase(name.substr(0, point)), StringBase(name.substr(point + 1)), property);
}

HRESULT CPropertyCollectionImpl::FindProperty(const StringBase& relation, const StringBase& name,
                                              IPropertyImpl** property) const {
    for (const CInstPropNames& entry : *m_names) {
        // E_INVALIDARG means that this instance has no such property, and the search goes on with
        // the next one. A busy host ends the search with E_PENDING; this can come only from the
        // step to the related instance, since GetProperty turns host failures into null.
        const HRESULT result = AskHost({kHostIsBusy}, E_INVALIDARG, [&] {
            const auto owner =
                relation.IsEmpty() ? entry.instance : RelatedInstance(*entry.instance, relation);
            *property = owner ? GetProperty(*owner, name).Detach() : nullptr;
            return *property ? S_OK : E_INVALIDARG;
        });
        if (result != E_INVALIDARG)
            return result;
    }
    return E_INVALIDARG;
}

HRESULT CPropertyCollectionImpl::Exists(std::wstring_view name, bool* exists) {
    // The property is really fetched and then released. A busy host also gives false, because
    // E_PENDING is a failure code.
    ComPtr<IPropertyImpl> property;
    *exists = SUCCEEDED(ItemByName(name, property.Put()));
    return S_OK;
}

ComPtr<IPropertyImpl> CPropertyCollectionImpl::GetProperty(IInstance& instance,
                                                           const StringBase& name) const {
    // The return type is spelled out because the lambda returns both nullptr and a pointer object,
    // from which none could be deduced.
    return AskHostOrDefault([&]() -> ComPtr<IPropertyImpl> {
        const auto attribute = Adopt(instance.GetAttribute(name));
        if (!attribute)
            return nullptr;
        CQARPropertyImpl::Description description{.name = name};
        description.count = attribute->GetCount();
        description.type = enumDataType{attribute->GetDataType()};
        // Bulk attributes pass whatever their type is, which lets a script fetch them by name
        // although IsListed leaves them out.
        if (!com::IsValueDataType(description.type) && !IsBulkAttribute(name))
            return nullptr;
        // This question has its own guard, so a failure here only makes the flag false and does
        // not lose the property.
        description.isDefault = AskHostOrDefault([&] { return EntityOf(instance)->HasElement(name); });
        return CreateItem(QueryRequired<IAttributeValues>(*attribute), std::move(description));
    });
}

ComPtr<IPropertyImpl> CPropertyCollectionImpl::CreateItem(ComPtr<IAttributeValues> values,
                                                          CQARPropertyImpl::Description description) const {
    // A match, ignoring case, only marks the property; it is still created and returned.
    description.isHidden = std::ranges::any_of(
        m_hidden, [&](std::wstring_view hidden) { return description.name.EqualsNoCase(hidden); });
    return MakeCom<CQARPropertyImpl>(std::move(values), std::move(description));
}

}  // namespace qo::qar::liroImpl
