#pragma once

#include <string_view>

#include "liroImpl/model/ChannelGroupImpl.h"

namespace qo::qar::liroImpl {

// The two faces of the root, which share one count.
class RootInterfaces : public tKorvileElementImpl<IRootImpl>,
                       public com::tNamedCollectionImpl<IChannelGroupCollectionImpl> {
public:
    using tKorvileElementImpl::tKorvileElementImpl;

protected:
    ~RootInterfaces() = default;
};

// The root of the script's tree, and at once the collection of its groups. Its name is its "name" property.
class RootImpl final : public RefCounted<RootInterfaces> {
public:
    RootImpl(std::wstring_view name, double version);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;
    HRESULT get_Name(StringBase& name) override;
    HRESULT put_Name(StringBase& name) override;
    HRESULT get_ChannelGroups(IChannelGroupCollectionImpl** groups) override;
    HRESULT AddChannelGroup(std::wstring_view name, IChannelGroupImpl** group) override;

private:
    ~RootImpl() override;

    RootLink m_link;
};

}  // namespace qo::qar::liroImpl
