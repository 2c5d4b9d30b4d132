/*
 * Turns parts of the script's tree into the counts, values and handles with which instances answer
 * the host. Properties are found through CachingPropertiesImpl and written by WriteValue, while
 * relations go from the source's entity to its owner, then to the target entity by name and to the
 * instance by id. Failures are read in two ways: CheckTreeAccess throws on each of them, but
 * Delivered throws only for a lack of memory and otherwise returns false.
 */
#include "plugin/InstElemHelper.h"

#include <algorithm>

#include "datacache/entity/BaseElement.h"
#include "liroImpl/model/com/VariantConversion.h"
#include "liroImpl/model/properties/CachingPropertiesImpl.h"

namespace PLUGIN::InstElemHelper {

using namespace DataCache;
using namespace qo::qar::liroImpl;

namespace {

// False means that there is nothing to show, either because the property has no type or because
// its value could not be converted.
bool WriteValue(const PropertyValue& property, ToValuesDa& values) {
    bool empty = false;
    return property.type != eNoType &&
           Delivered(qo::qar::com::VariantToTaggedValue(values, empty, property.value, property.type));
}

}  // namespace

bool Delivered(HRESULT result) {
    if (result == E_OUTOFMEMORY)
        throw cErrCodeDa::kOutOfMemory;
    return SUCCEEDED(result);
}

qo::ComPtr<IChannelGroupCollectionImpl> GroupsOf(IRootImpl& root) {
    qo::ComPtr<IChannelGroupCollectionImpl> groups;
    CheckTreeAccess(root.get_ChannelGroups(groups.Put()));
    return groups;
}

qo::ComPtr<IChannelCollectionImpl> ChannelsOf(IChannelGroupImpl& group) {
    qo::ComPtr<IChannelCollectionImpl> channels;
    CheckTreeAccess(group.get_Channels(channels.Put()));
    return channels;
}

std::optional<PropertyValue> FindProperty(IQARElementImpl& element, std::wstring_view name) {
    return CachingPropertiesImpl::Of(element)->ValueOf(name);
}

std::uint32_t CountPropertyValues(IQARElementImpl& element, std::wstring_view name) {
    const auto property = FindProperty(element, name);
    // This is the same test of the type that WriteValue makes first, so a property counted as 0 is
    // also one that it won't write.
    return property && property->type != eNoType ? 1 : 0;
}

void WritePropertyValue(IQARElementImpl& element, std::wstring_view name, ToValuesDa& values) {
    if (const auto property = FindProperty(element, name))
        WriteValue(*property, values);
}

std::uint32_t CountCustomProperties(IQARElementImpl& element) {
    const qo::ComPtr<CachingPropertiesImpl> properties = CachingPropertiesImpl::Of(element);
    // The collection holds the default properties as well: with 7 in all and 5 defaults, the
    // result is 2.
    return CountOf<IPropertyImpl>(*properties) - properties->GetDefaultCount();
}

void AppendCustomProperties(IQARElementImpl& element, qo::pkl::Vector<ToNamedValuesDa>& attributes) {
    // A Vector copies what it is given and when it grows, and each copy would take a block from the host.
    const auto properties = CachingPropertiesImpl::Of(element)->CustomProperties();
    attributes.Reserve(attributes.Size() + static_cast<std::uint32_t>(properties.size()));
    for (const qo::ComPtr<IPropertyImpl>& property : properties) {
        StringBase name;
        ToValuesDa values;
        // A property is left out when its name or value can't be had. Both are fetched before
        // anything is pushed, so no half-filled entry stays behind.
        if (!Delivered(property->get_Name(name)) || !WriteValue(ReadProperty(*property), values))
            continue;
        attributes.PushBack(ToNamedValuesDa(name, 0, 0));
        // Swapped in after the push, so that PushBack has no values to copy.
        attributes.At(attributes.Size() - 1).Values().Swap(values);
    }
}

std::int32_t WindowLength(const ToAttrRequestDa& request, std::uint64_t size) {
    // This check must come first: the subtraction below is unsigned and would wrap around for a
    // start behind the end.
    if (request.GetStartIndex() > size)
        throw cErrCodeDa::kOutOfRange;
    // With a size of 10, a start of 8 and a count of 5, this is min(5, 2) = 2.
    const auto length = std::min<std::uint64_t>(request.GetCount(), size - request.GetStartIndex());
    if (length > INT32_MAX)
        throw cErrCodeDa::kOutOfRange;
    return static_cast<std::int32_t>(length);
}

void WriteRelated(const InstElem& source, ToAttrRequestDa& request, std::wstring_view entity,
                  const StringBase& id) {
    // Looked up before anything is written, so a lookup that throws leaves the request's values as
    // they were.
    InstElem& related = source.GetEntity().GetOwner().EntityByName(entity).GetInstanceById(id);
    WriteHandles(request.Values(), 1, 1, [&](std::int32_t) -> InstElem& { return related; });
}

void WriteRelationList(const InstElem& source, ToAttrRequestDa& request, std::wstring_view entity,
                       std::uint32_t size, const std::function<StringBase(std::uint32_t)>& idAt) {
    const std::int32_t length = WindowLength(request, size);
    if (length == 0)
        return;
    EntityElem& target = source.GetEntity().GetOwner().EntityByName(entity);
    WriteHandles(request.Values(), length, length, [&](std::int32_t index) -> InstElem& {
        // The index counts within the window, but idAt wants the position in the whole list: with
        // a start of 20, index 3 asks for the id at 23.
        return target.GetInstanceById(idAt(request.GetStartIndex() + static_cast<std::uint32_t>(index)));
    });
}

}  // namespace PLUGIN::InstElemHelper
