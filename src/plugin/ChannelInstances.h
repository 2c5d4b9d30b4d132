#pragma once

#include "plugin/ElementProxy.h"

// The host sees each channel four times over, in the roles below.
namespace PLUGIN {

using ChannelProxy = InstElemHelper::tElementProxy<qo::qar::liroImpl::IChannelImpl>;

// The type of the sequence entity that carries the channel's values.
DataCache::DataTypeDa SequenceTypeOfChannel(qo::qar::liroImpl::IChannelImpl& channel);

// The channel's type and properties.
class I_mqx_channel final : public ChannelProxy {
public:
    I_mqx_channel(DataCache::EntityElem& owner, qo::qar::liroImpl::IChannelImpl& channel,
                  InstElemHelper::Position position) noexcept;
};

// The channel's length.
class I_submatrix final : public ChannelProxy {
public:
    I_submatrix(DataCache::EntityElem& owner, qo::qar::liroImpl::IChannelImpl& channel,
                InstElemHelper::Position position) noexcept;
};

// How the channel's values are to be read: their representation, scaling and flags.
class I_localcolumn final : public ChannelProxy {
public:
    I_localcolumn(DataCache::EntityElem& owner, qo::qar::liroImpl::IChannelImpl& channel,
                  InstElemHelper::Position position) noexcept;
};

// The channel's raw values, which it writes straight into the host's array.
class I_xx_sequence final : public ChannelProxy {
public:
    I_xx_sequence(DataCache::EntityElem& owner, qo::qar::liroImpl::IChannelImpl& channel,
                  InstElemHelper::Position position) noexcept;

private:
    StringBase AttributeName(DataCache::plugin::IAttributeDescriptor& descriptor) const override;
};

}  // namespace PLUGIN
