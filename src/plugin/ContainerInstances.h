#pragma once

#include "plugin/ElementProxy.h"

namespace PLUGIN {

using RootProxy = InstElemHelper::tElementProxy<qo::qar::liroImpl::IRootImpl>;
using GroupProxy = InstElemHelper::tElementProxy<qo::qar::liroImpl::IChannelGroupImpl>;

// The root as the host sees it.
class I_mqx_root final : public RootProxy {
public:
    I_mqx_root(DataCache::EntityElem& owner, qo::qar::liroImpl::IRootImpl& root) noexcept;
};

// A channel group as the host sees it.
class I_mqx_channelgroup final : public GroupProxy {
public:
    I_mqx_channelgroup(DataCache::EntityElem& owner, qo::qar::liroImpl::IChannelGroupImpl& group,
                       InstElemHelper::Position position) noexcept;
};

}  // namespace PLUGIN
