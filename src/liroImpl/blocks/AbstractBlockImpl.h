#pragma once

#include <cstdint>

#include "liroImpl/blocks/BlockChannels.h"

namespace qo::qar::liroImpl {

// A block behind the interface I of its kind. The kind adds CreateChannel and what I has beyond
// IAbstractBlockImpl. Make it with MakeCom.
template <class I>
class AbstractBlockImpl : public I, public BlockChannels {
public:
    // Offers no interface this way, and leaves `out` as it was.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** /*out*/) final { return E_NOTIMPL; }
    ULONG STDMETHODCALLTYPE AddRef() final { return AddRefMember(); }
    ULONG STDMETHODCALLTYPE Release() final { return ReleaseMember(); }

    bool IsKindOf(enumBlockKind kind) const final { return kind == I::kKind; }

    IDirectAccessChannelCollectionImpl* get_Channels() final {
        return ComPtr<IDirectAccessChannelCollectionImpl>(this).Detach();
    }

    HRESULT get_BlockLength(std::uint64_t* length) override {
        *length = m_blockLength;
        return S_OK;
    }

    HRESULT put_BlockLength(std::uint64_t length) override {
        m_blockLength = length;
        return S_OK;
    }

    HRESULT get_Position(std::uint64_t* position) override {
        *position = m_position;
        return S_OK;
    }

    HRESULT put_Position(std::uint64_t position) override {
        if (position != m_position && !IsFormatChangeable())
            return E_ACCESSDENIED;
        m_position = position;
        return S_OK;
    }

protected:
    AbstractBlockImpl(std::uint64_t position, PoolList& pools, double pluginVersion)
        : BlockChannels(static_cast<I&>(*this), pools, pluginVersion), m_position(position) {}

    std::uint64_t m_position;
    std::uint64_t m_blockLength = kAutomaticBlockLength;
};

}  // namespace qo::qar::liroImpl
