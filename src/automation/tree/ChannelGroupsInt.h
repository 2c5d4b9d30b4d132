#pragma once

#include "automation/wrapper/CollectionInt.h"
#include "automation/wrapper/Wrap.h"
#include "liroImpl/model/IRootImpl.h"

// The root's channel groups.
class CChannelGroupsInt final
    : public tNamedCollectionInt<IChannelGroups, qo::qar::liroImpl::IChannelGroupCollectionImpl,
                                 IAbstractChannelGroup, true> {
public:
    CChannelGroupsInt(Impl* groups, const WrapperFactory& factory) noexcept;

    HRESULT Add(BSTR name, IChannelGroup** result) override;

private:
    const qo::dispatch::DispatchMap& GetDispatchMap() const override;
    HRESULT WrapItem(ItemImpl* item, IDispatch** result) override;

    const WrapperFactory& m_factory;
};
