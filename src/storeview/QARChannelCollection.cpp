/*
 * Picks the channels out of a collection of elements once, at construction, and then answers
 * lookups by name from what it kept.
 */
#include "storeview/QARChannelCollection.h"

namespace qo::qar::liroImpl {

CQARChannelCollection::CQARChannelCollection(IQARElementsImpl& elements) {
    ComPtr<IQARElementImpl> element;
    for (std::int32_t index = 0; elements.Item(index, element.Put()) == S_OK; ++index) {
        const auto channel = Query<IChannelImpl>(element.Get());
        StringBase name;
        if (!channel || FAILED(channel->get_Name(name)) || Contains(name))
            continue;
        Append(*channel, name);
        // Kept apart because FindItem answers an empty name from m_unnamed without asking the base
        // class.
        if (name.IsEmpty())
            m_unnamed = channel.Get();
    }
}

HRESULT CQARChannelCollection::ItemByName(std::wstring_view name, IChannelImpl** channel) {
    IChannelImpl* found = FindItem(name);
    // The code is used as it is, without HRESULT_FROM_WIN32, so it is positive and FAILED does not
    // hold for it.
    return found ? HandOut(found, channel) : HRESULT{ERROR_INVALID_INDEX};
}

IChannelImpl* CQARChannelCollection::FindItem(std::wstring_view name) {
    return name.empty() ? m_unnamed : tNamedItems::FindItem(name);
}

}  // namespace qo::qar::liroImpl
