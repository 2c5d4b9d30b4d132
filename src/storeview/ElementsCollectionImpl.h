#pragma once

#include <functional>

#include "hostapi/store/IInstance.h"
#include "liroImpl/model/IQARElementImpl.h"
#include "liroImpl/model/com/CollectionImpl.h"

namespace qo::qar::liroImpl {

// The roots of a store or the children of an element. Its creator fills it; users can only reorder it.
class CElementsCollectionImpl final : public RefCounted<com::tReadCollectionImpl<IQARElementsImpl>> {
public:
    using CreateFunction = std::function<HRESULT(IInstance&, IQARElementImpl**)>;

    // Appends an element for each instance that the path leads to from a store or an instance, and stops at
    // the first failure. Throws qo::qar::Exception.
    HRESULT AppendRelated(IUnknown& from, const StringBase& path, const CreateFunction& create);

    // Ascending is stable, and descending is its reverse. An exception leaves the order as it was.
    // By type and name, ignoring case.
    HRESULT Sort(bool ascending) override;
    // An element without the property counts as the greatest.
    HRESULT SortByProperty(std::wstring_view name, bool ascending) override;

    HRESULT RemoveAll() override { return E_NOTIMPL; }
    HRESULT get_TransportDataCollection(ITransportDataCollectionImpl**) override { return E_NOTIMPL; }
    HRESULT get_MaxCount(std::int32_t*) override { return E_NOTIMPL; }
    HRESULT put_MaxCount(std::int32_t) override { return E_NOTIMPL; }
    HRESULT get_IsIncomplete(bool*) override { return E_NOTIMPL; }
};

}  // namespace qo::qar::liroImpl
