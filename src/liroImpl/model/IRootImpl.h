#pragma once

#include <string_view>

#include "liroImpl/model/IChannelGroupImpl.h"

namespace qo::qar::liroImpl {

// The channel groups of the root.
class IChannelGroupCollectionImpl : public com::tINamedCollectionImpl<IChannelGroupImpl> {
public:
    // The name is made unique; an empty one becomes "NoName".
    virtual HRESULT AddChannelGroup(std::wstring_view name, IChannelGroupImpl** group) = 0;
};

// The top of the script's tree.
class IRootImpl : public IQARElementImpl {
public:
    static constexpr IID kIid = pkl::MakeGuid("{1988AE70-6EFF-4DA3-BE7D-B64221573DB5}");

    virtual HRESULT get_ChannelGroups(IChannelGroupCollectionImpl** groups) = 0;
};

}  // namespace qo::qar::liroImpl
