#pragma once

#include "hostapi/store/IColumn.h"
#include "storeview/SimplifiedQARElementImpl.h"

namespace qo::qar::liroImpl {

// What both kinds of channel of another store share: they are read-only and never scaled.
template <class Interface>
class tStoreChannelImpl : public tSimplifiedQARElementImpl<Interface> {
public:
    // `group` is the channel's parent, or null.
    tStoreChannelImpl(const ElementOrigin& origin, IChannelGroupImpl* group)
        : tSimplifiedQARElementImpl<Interface>(origin), m_group(group) {}

    HRESULT get_ChannelGroup(IChannelGroupImpl** group) final { return HandOut(m_group, group); }

    HRESULT put_Values(std::uint64_t, const VARIANT&) final { return E_NOTIMPL; }
    HRESULT put_ReservedSize(std::uint64_t) final { return E_NOTIMPL; }
    HRESULT put_Factor(double) final { return E_NOTIMPL; }
    HRESULT get_Factor(double*) final { return E_NOTIMPL; }
    HRESULT put_Offset(double) final { return E_NOTIMPL; }
    HRESULT get_Offset(double*) final { return E_NOTIMPL; }

private:
    IChannelGroupImpl* m_group;
};

// The channel of a quantity, of the kind that its column's representation calls for. Throws
// qo::qar::Exception, also for a representation that no kind serves.
ComPtr<IChannelImpl> CreateStoreChannel(const ElementOrigin& origin, IColumnList& columns,
                                        IChannelGroupImpl* group);

}  // namespace qo::qar::liroImpl
