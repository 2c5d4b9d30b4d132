/*
 * Fills a collection with elements made from related host instances, and reorders it on request.
 * Both sorts go through SortBy, which takes an order as its parameter: the order reads one key
 * from each element, the pairs of key and element are sorted in a separate vector, and the
 * elements are then written back.
 */
#include "storeview/ElementsCollectionImpl.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/Variant.h"
#include "liroImpl/model/com/VariantCompare.h"
#include "storeview/HostCalls.h"

namespace qo::qar::liroImpl {
namespace {

// An order gives the key of an element, and tells whether one key is less than another.
struct CompareByTypeAndName : pkl::NoCaseLess {
    using Key = StringBase;

    static Key KeyOf(IQARElementImpl& element) {
        StringBase name;
        StringBase type;
        element.get_Name(name);
        element.get_Type(type);
        // The type comes first, so elements are grouped by type and then ordered by name, as in
        // "a.z" before "b.a".
        return type + L"." + name;
    }
};

// The order by the value of a property.
struct CompareBy {
    using Key = Variant;

    Key KeyOf(IQARElementImpl& element) const {
        ComPtr<IPropertyCollectionImpl> properties;
        ComPtr<IPropertyImpl> property;
        Variant value;
        // The chain stops at the first failure, so no pointer is used that the step before did not
        // fill.
        const bool found = SUCCEEDED(element.get_Properties(properties.Put())) &&
                           SUCCEEDED(properties->ItemByName(name, property.Put())) &&
                           SUCCEEDED(property->get_Value(&value));
        return found ? value : Variant::Null();
    }

    bool operator()(const Key& a, const Key& b) const { return com::CompareVariants(a, b) == VARCMP_LT; }

    std::wstring_view name;
};

// The host is asked once for each key, and before anything moves.
template <class Order>
HRESULT SortBy(std::vector<ComPtr<IQARElementImpl>>& elements, bool ascending, const Order& order) {
    using Entry = std::pair<typename Order::Key, ComPtr<IQARElementImpl>>;
    std::vector<Entry> entries;
    entries.reserve(elements.size());
    for (const auto& element : elements)
        entries.emplace_back(order.KeyOf(*element), element);
    std::ranges::stable_sort(entries, order, &Entry::first);
    // Reversing also turns around elements with equal keys: A1, A2, B becomes B, A2, A1.
    if (!ascending)
        std::ranges::reverse(entries);
    // The first step that changes the collection, so an exception from a key or the sort leaves it
    // untouched. The sizes are equal, so every place is overwritten.
    std::ranges::transform(entries, elements.begin(), &Entry::second);
    return S_OK;
}

}  // namespace

HRESULT CElementsCollectionImpl::AppendRelated(IUnknown& from, const StringBase& path,
                                               const CreateFunction& create) {
    for (const auto& instance : RelatedInstances(from, path)) {
        ComPtr<IQARElementImpl> element;
        // Elements appended before the failure stay in the collection.
        if (const HRESULT result = create(*instance, element.Put()); FAILED(result))
            return result;
        Append(*element);
    }
    return S_OK;
}

HRESULT CElementsCollectionImpl::Sort(bool ascending) {
    return SortBy(Items(), ascending, CompareByTypeAndName());
}

HRESULT CElementsCollectionImpl::SortByProperty(std::wstring_view name, bool ascending) {
    return SortBy(Items(), ascending, CompareBy{name});
}

}  // namespace qo::qar::liroImpl
