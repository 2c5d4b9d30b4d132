/*
 * Keeps the name of a channel group, its link to the root and the one channel collection that is
 * made with the group and handed out on request.
 */
#include "liroImpl/model/ChannelGroupImpl.h"

#include <utility>

#include "liroImpl/model/ElementKinds.h"

namespace qo::qar::liroImpl {

ChannelGroupImpl::ChannelGroupImpl(std::wstring_view name, RootLink root, double version)
    : RefCounted(kChannelGroupKind, BuiltInProperties::OfChannelGroup(), name, version),
      m_name(name),
      m_root(std::move(root)),
      m_channels(MakeCom<ChannelCollectionImpl>(*this, version)) {}

ChannelGroupImpl::~ChannelGroupImpl() {
    // The collection is counted by itself and may outlive the group that it refers to, so it has
    // to let go of it here.
    m_channels->ForgetGroup();
}

HRESULT ChannelGroupImpl::QueryInterface(REFIID id, void** out) {
    return AnswerQuery<IChannelGroupImpl>(this, id, out);
}

HRESULT ChannelGroupImpl::get_Name(StringBase& name) {
    return com::CopyText(m_name, name);
}

HRESULT ChannelGroupImpl::get_Root(IRootImpl** root) {
    // Runs without a root too, and E_UNEXPECTED then replaces its result.
    const HRESULT result = HandOut(*m_root, root);
    return *m_root ? result : E_UNEXPECTED;
}

HRESULT ChannelGroupImpl::get_Channels(IChannelCollectionImpl** channels) {
    return HandOut(m_channels.Get(), channels);
}

}  // namespace qo::qar::liroImpl
