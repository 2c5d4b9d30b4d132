#pragma once

#include "hostapi/store/IColumn.h"
#include "storeview/SimplifiedQARElementImpl.h"

namespace qo::qar::liroImpl {

// A measurement of another store as a channel group.
class CQarChannelGroupImpl final : public tSimplifiedQARElementImpl<IChannelGroupImpl> {
public:
    explicit CQarChannelGroupImpl(const ElementOrigin& origin);

    HRESULT get_Root(IRootImpl**) override { return E_NOTIMPL; }
    // Those of its children that are channels, anew on every call.
    HRESULT get_Channels(IChannelCollectionImpl** channels) override;

private:
    HRESULT CreateChild(IInstance& instance, IBrowseConfigEntity& entity, IQARElementImpl** child) override;

    ComPtr<IEntity> m_quantityEntity;
    ComPtr<IColumnList> m_columns;  // from the first channel on
};

}  // namespace qo::qar::liroImpl
