#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "datacache/entity/InstElem.h"
#include "liroImpl/model/IRootImpl.h"
#include "liroImpl/model/properties/CachingPropertyImpl.h"

// What the instances of the tree share: the way to an element's parts, and answers made from them.
namespace PLUGIN::InstElemHelper {

using DataCache::ToAttrRequestDa;
using qo::qar::liroImpl::IQARElementImpl;

// The tree hands out its collections and their items unless memory runs out.
inline void CheckTreeAccess(HRESULT result) {
    if (FAILED(result))
        throw DataCache::cErrCodeDa::kOutOfMemory;
}

template <class Item>
std::uint32_t CountOf(qo::qar::com::tIReadCollectionImpl<Item>& items) {
    std::uint32_t count = 0;
    CheckTreeAccess(items.Count(&count));
    return count;
}

// Whether a getter succeeded. A lack of memory is thrown, or it would pass for something that is not there.
bool Delivered(HRESULT result);

qo::ComPtr<qo::qar::liroImpl::IChannelGroupCollectionImpl> GroupsOf(qo::qar::liroImpl::IRootImpl& root);
qo::ComPtr<qo::qar::liroImpl::IChannelCollectionImpl> ChannelsOf(qo::qar::liroImpl::IChannelGroupImpl& group);

// Nothing when the element has none of that name.
std::optional<qo::qar::liroImpl::PropertyValue> FindProperty(IQARElementImpl& element,
                                                             std::wstring_view name);

// A property that is missing, or whose value the host can't take, is no error: it just has no value.
std::uint32_t CountPropertyValues(IQARElementImpl& element, std::wstring_view name);
void WritePropertyValue(IQARElementImpl& element, std::wstring_view name, DataCache::ToValuesDa& values);

// The properties that the script added.
std::uint32_t CountCustomProperties(IQARElementImpl& element);
void AppendCustomProperties(IQARElementImpl& element,
                            qo::pkl::Vector<DataCache::ToNamedValuesDa>& attributes);

// How many of `size` values the request gets. A start behind the end throws cErrCodeDa::kOutOfRange; one at
// the end gets none.
std::int32_t WindowLength(const ToAttrRequestDa& request, std::uint64_t size);

// Answers with the handle of one instance of another entity in the model of `source`, whatever the window.
void WriteRelated(const DataCache::InstElem& source, ToAttrRequestDa& request, std::wstring_view entity,
                  const StringBase& id);

// Answers with the request's window of `size` related instances; only those in the window are looked up.
void WriteRelationList(const DataCache::InstElem& source, ToAttrRequestDa& request, std::wstring_view entity,
                       std::uint32_t size, const std::function<StringBase(std::uint32_t position)>& idAt);

}  // namespace PLUGIN::InstElemHelper
