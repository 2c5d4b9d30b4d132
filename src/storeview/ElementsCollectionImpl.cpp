#include "storeview/ElementsCollectionImpl.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/Variant.h"
#include "liroImpl/model/com/VariantCompare.h"
#include "storeview/HostCalls.h"

namespace qo::qar::liroImpl {
namespace {

StringBase TypeAndName(IQARElementImpl& element) {
    StringBase name;
    StringBase type;
    element.get_Name(name);
    element.get_Type(type);
    return type + L"." + name;
}

Variant PropertyValue(IQARElementImpl& element, std::wstring_view name) {
    ComPtr<IPropertyCollectionImpl> properties;
    ComPtr<IPropertyImpl> property;
    Variant value;
    const bool found = SUCCEEDED(element.get_Properties(properties.Put())) &&
                       SUCCEEDED(properties->ItemByName(name, property.Put())) &&
                       SUCCEEDED(property->get_Value(&value));
    return found ? value : Variant::Null();
}

// The host is asked once for each key, and before anything moves.
template <class KeyOf, class Less>
HRESULT SortBy(std::vector<ComPtr<IQARElementImpl>>& elements, bool ascending, KeyOf keyOf, Less less) {
    using Entry = std::pair<std::invoke_result_t<KeyOf, IQARElementImpl&>, ComPtr<IQARElementImpl>>;
    std::vector<Entry> entries;
    entries.reserve(elements.size());
    for (const auto& element : elements)
        entries.emplace_back(keyOf(*element), element);
    std::ranges::stable_sort(entries, less, &Entry::first);
    if (!ascending)
        std::ranges::reverse(entries);
    std::ranges::transform(entries, elements.begin(), &Entry::second);
    return S_OK;
}

}  // namespace

HRESULT CElementsCollectionImpl::AppendRelated(IUnknown& from, const StringBase& path,
                                               const CreateFunction& create) {
    for (const auto& instance : RelatedInstances(from, path)) {
        ComPtr<IQARElementImpl> element;
        if (const HRESULT result = create(*instance, element.Put()); FAILED(result))
            return result;
        Append(*element);
    }
    return S_OK;
}

HRESULT CElementsCollectionImpl::Sort(bool ascending) {
    return SortBy(Items(), ascending, TypeAndName, pkl::NoCaseLess());
}

HRESULT CElementsCollectionImpl::SortByProperty(std::wstring_view name, bool ascending) {
    return SortBy(
        Items(), ascending, [name](IQARElementImpl& element) { return PropertyValue(element, name); },
        [](const Variant& a, const Variant& b) { return com::CompareVariants(a, b) == VARCMP_LT; });
}

}  // namespace qo::qar::liroImpl
