/*
 * Presents a measurement as a channel group. Children that are quantities become channels tied to
 * this group, and the others are left to the store. The channel collection is filtered from the
 * same children that get_Children gives.
 */
#include "storeview/QarChannelGroupImpl.h"

#include "storeview/HostCalls.h"
#include "storeview/QARChannelCollection.h"
#include "storeview/StoreChannel.h"

namespace qo::qar::liroImpl {

CQarChannelGroupImpl::CQarChannelGroupImpl(const ElementOrigin& origin)
    : tSimplifiedQARElementImpl(origin), m_quantityEntity(FindEntity(GetModel(), kQuantityEntity)) {}

HRESULT CQarChannelGroupImpl::get_Channels(IChannelCollectionImpl** channels) {
    ComPtr<IQARElementsImpl> children;
    const HRESULT result = get_Children(children.Put());
    return FAILED(result) ? result : HandOut(MakeCom<CQARChannelCollection>(*children).Get(), channels);
}

HRESULT CQarChannelGroupImpl::CreateChild(IInstance& instance, IBrowseConfigEntity& entity,
                                          IQARElementImpl** child) {
    if (!IsOfEntity(instance, m_quantityEntity))
        return tSimplifiedQARElementImpl::CreateChild(instance, entity, child);
    return AskHost({}, [&] {
        // Asked for once and then used for the later channels as well: 50 quantities cost one
        // request. A failure leaves m_columns null, so the next attempt asks again.
        if (!m_columns)
            m_columns = AdoptRequired(GetHostInstance().GetColumns());
        return HandOut(CreateStoreChannel({instance, entity, this, GetStore()}, *m_columns, this).Get(),
                       child);
    });
}

}  // namespace qo::qar::liroImpl
