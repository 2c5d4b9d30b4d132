#pragma once

#include <string_view>

#include "liroImpl/model/IChannelGroupImpl.h"
#include "liroImpl/model/com/NamedCollectionImpl.h"

namespace qo::qar::liroImpl {

// The channels of one group, and the factory of all but the direct-access ones. A channel that leaves it
// forgets its group and lives on for whoever holds it.
class ChannelCollectionImpl final : public RefCounted<com::tNamedCollectionImpl<IChannelCollectionImpl>> {
public:
    ChannelCollectionImpl(IChannelGroupImpl& group, double version) : m_group(&group), m_version(version) {}

    // The group is going. The channels stay, but belong to no group any more.
    void ForgetGroup();

    HRESULT Add(std::wstring_view name, enumDataType type, IChannelImpl** channel) override;
    HRESULT AddDirectAccessChannel(IDirectAccessChannelImpl* channel) override;
    HRESULT AddImplicitChannel(std::wstring_view name, const VARIANT& start, const VARIANT& increment,
                               enumDataType type, std::int32_t length,
                               IImplicitChannelImpl** channel) override;
    HRESULT AddCallbackChannel() override { return E_NOTIMPL; }
    HRESULT AddProcessedChannelFromChannel(IChannelImpl* source, IChannelProcessorImpl* processor,
                                           IProcessedChannelImpl** channel) override;
    HRESULT AddProcessedChannel(std::wstring_view name, enumDataType type, IChannelProcessorImpl* processor,
                                IProcessedChannelImpl** channel) override;
    // Every channel forgets its group, as with Remove.
    HRESULT RemoveAll() override {
        RemoveAllLettingGo();
        return S_OK;
    }

private:
    void OnRemove(IChannelImpl& channel) override;

    template <class Channel>
    HRESULT AppendNew(const ComPtr<Channel>& channel, std::wstring_view name, Channel** out);
    HRESULT MakeChannelName(IChannelImpl& channel, StringBase& name);
    HRESULT CheckProcessedType(enumDataType type) const;
    IChannelProcessorImpl& GetDefaultProcessor();

    IChannelGroupImpl* m_group;
    double m_version;
    ComPtr<IChannelProcessorImpl> m_defaultProcessor;
};

}  // namespace qo::qar::liroImpl
