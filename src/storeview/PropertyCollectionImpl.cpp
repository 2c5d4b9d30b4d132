#include "storeview/PropertyCollectionImpl.h"

#include <algorithm>
#include <utility>

#include "liroImpl/model/com/CollectionImpl.h"
#include "liroImpl/model/com/VariantTypes.h"
#include "storeview/HostCalls.h"
#include "storeview/QARPropertyImpl.h"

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
        if (!std::in_range<std::int32_t>(m_position) ||
            FAILED(m_properties->Item(static_cast<std::int32_t>(m_position), property)))
            return S_FALSE;
        ++m_position;
        return S_OK;
    }

    HRESULT Skip(std::int32_t count) override {
        std::uint32_t size = 0;
        m_properties->Count(&size);
        m_position += count;
        return m_position < size ? S_OK : S_FALSE;
    }

    HRESULT Reset() override {
        m_position = 0;
        return S_OK;
    }

    HRESULT Clone(PropertyIterator** copy) override {
        return HandOut(MakeCom<CPropertyCollectionIteratorImpl>(*m_properties, m_position).Get(), copy);
    }

private:
    ComPtr<IPropertyCollectionImpl> m_properties;
    std::int64_t m_position;
};

std::span<const StringBase> NamesIn(INameList& list) {
    const std::uint32_t count = list.GetCount();
    return {count == 0 ? nullptr : Required(list.GetNames()), count};
}

// These hold a channel's data, so they are given only to a script that names them.
bool IsBulkAttribute(const StringBase& name) {
    return name.EqualsNoCase(L"values") || name.EqualsNoCase(L"generation_parameters");
}

bool IsListed(IEntity& entity, const StringBase& name) {
    return AskHostOrDefault([&] {
        return com::IsValueDataType(AdoptRequired(entity.GetElement(name))->GetKind()) &&
               !IsBulkAttribute(name);
    });
}

}  // namespace

CPropertyCollectionImpl::CPropertyCollectionImpl(IInstance& instance, HiddenNames hidden)
    : m_instance(&instance), m_hidden(hidden) {
    LoadNames();
}

void CPropertyCollectionImpl::LoadNames() {
    m_names.clear();
    AskHost({}, [&] {
        const auto entity = EntityOf(*m_instance);
        const auto common = AdoptRequired(entity->GetAttributeNames());
        const auto own = Adopt(m_instance->GetAttributeNames());
        std::ranges::copy_if(NamesIn(*common), std::back_inserter(m_names),
                             [&](const StringBase& name) { return IsListed(*entity, name); });
        std::ranges::copy_if(NamesIn(*Required(own.Get())), std::back_inserter(m_names),
                             [](const StringBase& name) { return !name.View().starts_with(L"__"); });
        return S_OK;
    });
}

HRESULT CPropertyCollectionImpl::QueryInterface(REFIID, void** out) {
    return com::RefuseQuery(out);
}

HRESULT CPropertyCollectionImpl::Item(std::int32_t index, IPropertyImpl** property) {
    if (index < 0 || std::cmp_greater_equal(index, m_names.size()))
        return E_INVALIDARG;
    *property = GetProperty(*m_instance, m_names[index]).Detach();
    return *property ? S_OK : E_FAIL;
}

HRESULT CPropertyCollectionImpl::Count(std::uint32_t* count) {
    *count = static_cast<std::uint32_t>(m_names.size());
    return S_OK;
}

HRESULT CPropertyCollectionImpl::NewEnum(PropertyIterator** iterator) {
    return HandOut(MakeCom<CPropertyCollectionIteratorImpl>(*this, 0).Get(), iterator);
}

HRESULT CPropertyCollectionImpl::ItemByName(std::wstring_view name, IPropertyImpl** property) {
    const std::size_t point = name.rfind(L'.');
    const StringBase relation(point == std::wstring_view::npos ? L"" : name.substr(0, point));
    const StringBase attribute(point == std::wstring_view::npos ? name : name.substr(point + 1));
    return AskHost({kHostIsBusy}, E_INVALIDARG, [&] {
        const auto owner =
            relation.IsEmpty()
                ? m_instance
                : Adopt(QueryRequired<IInstanceAccess>(*m_instance)->GetRelatedInstance(relation));
        *property = owner ? GetProperty(*owner, attribute).Detach() : nullptr;
        return *property ? S_OK : E_INVALIDARG;
    });
}

HRESULT CPropertyCollectionImpl::Exists(std::wstring_view name, bool* exists) {
    ComPtr<IPropertyImpl> property;
    *exists = SUCCEEDED(ItemByName(name, property.Put()));
    return S_OK;
}

ComPtr<IPropertyImpl> CPropertyCollectionImpl::GetProperty(IInstance& instance,
                                                           const StringBase& name) const {
    return AskHostOrDefault([&]() -> ComPtr<IPropertyImpl> {
        const auto attribute = Adopt(instance.GetAttribute(name));
        if (!attribute)
            return nullptr;
        CQARPropertyImpl::Description description{.name = name};
        description.count = attribute->GetCount();
        description.type = enumDataType{attribute->GetDataType()};
        if (!com::IsValueDataType(description.type) && !IsBulkAttribute(name))
            return nullptr;
        description.isDefault = AskHostOrDefault([&] { return EntityOf(instance)->HasElement(name); });
        description.isHidden = std::ranges::any_of(
            m_hidden, [&](std::wstring_view hidden) { return name.EqualsNoCase(hidden); });
        return MakeCom<CQARPropertyImpl>(QueryRequired<IAttributeValues>(*attribute), std::move(description));
    });
}

}  // namespace qo::qar::liroImpl
