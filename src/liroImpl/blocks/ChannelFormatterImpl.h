#pragma once

#include <concepts>

#include "base/ComPtr.h"
#include "liroImpl/blocks/BlockMember.h"
#include "liroImpl/blocks/IChannelFormatterImpl.h"
#include "liroImpl/model/IChannelImpl.h"

namespace qo::qar::liroImpl {

// What the formatters of all kinds do alike, behind the interface I of one kind. A formatter is a field of
// its channel and has no count of its own.
template <class I>
class ChannelFormatterImpl : public I {
public:
    template <std::derived_from<BlockMember> Channel>
    explicit ChannelFormatterImpl(Channel& channel) : m_channel(channel), m_member(channel) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) final {
        return m_channel.QueryInterface(id, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() final { return m_channel.AddRef(); }
    ULONG STDMETHODCALLTYPE Release() final { return m_channel.Release(); }

    bool IsKindOf(enumBlockKind kind) const final { return kind == I::Block::kKind; }

    HRESULT get_Block(typename I::Block** block) final {
        HandOut(static_cast<typename I::Block*>(m_member.GetBlock()), block);
        return *block ? S_OK : E_HANDLE;
    }

    HRESULT get_DataType(enumDataType* type) final { return m_channel.get_DataType(type); }

    // The body of the channel's get_Formatter.
    IAbstractChannelFormatterImpl* Share() { return ComPtr<IAbstractChannelFormatterImpl>(this).Detach(); }

private:
    IDirectAccessChannelImpl& m_channel;
    const BlockMember& m_member;
};

}  // namespace qo::qar::liroImpl
