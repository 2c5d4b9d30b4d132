#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "liroImpl/model/IRootImpl.h"
#include "liroImpl/model/KorvileElementImpl.h"
#include "liroImpl/model/channels/ChannelCollectionImpl.h"

namespace qo::qar::liroImpl {

// The way back to a root, which the root empties when it goes. It reaches removed groups too.
using RootLink = std::shared_ptr<IRootImpl*>;

// A channel group of the script's tree. Its name never changes.
class ChannelGroupImpl final : public RefCounted<tKorvileElementImpl<IChannelGroupImpl>> {
public:
    ChannelGroupImpl(std::wstring_view name, RootLink root, double version);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;
    HRESULT get_Name(StringBase& name) override;
    HRESULT get_Root(IRootImpl** root) override;
    HRESULT get_Channels(IChannelCollectionImpl** channels) override;

private:
    ~ChannelGroupImpl() override;

    std::wstring m_name;
    RootLink m_root;
    ComPtr<ChannelCollectionImpl> m_channels;
};

}  // namespace qo::qar::liroImpl
