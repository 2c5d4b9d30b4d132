#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "liroImpl/blocks/BlockMember.h"
#include "liroImpl/blocks/DirectAccessChannelImpl.h"
#include "liroImpl/blocks/IDirectAccessChannelCollectionImpl.h"

namespace qo::qar::liroImpl {

// A column of a block. The block's kind adds CountValues, ReadValues and the formatter. Once the channel has
// left its block, whatever needs the block answers E_HANDLE. Make it with MakeCom.
template <class T>
class BlockDirectAccessChannelImpl : public DirectAccessChannelImpl<T>, public BlockMember {
public:
    ULONG STDMETHODCALLTYPE AddRef() final { return AddRefMember(); }
    ULONG STDMETHODCALLTYPE Release() final { return ReleaseMember(); }

    std::uint32_t get_Index() final { return m_index; }

    HRESULT put_Index(std::uint32_t index) final {
        m_index = index;
        return S_OK;
    }

    bool IsFormatChangeable() override { return true; }

    HRESULT AttachToGroup(IChannelGroupImpl* group) final {
        return m_block ? DirectAccessChannelImpl<T>::AttachToGroup(group) : E_HANDLE;
    }

    HRESULT DetachFromBlock() final {
        if (this->m_group)
            return E_ACCESSDENIED;
        m_block = nullptr;
        OnDetach();
        LeavePool();
        return S_OK;
    }

    HRESULT get_Size(std::uint64_t* size) final {
        return WithBlock([&] {
            *size = CountValues();
            return S_OK;
        });
    }

    HRESULT get_Values(std::uint64_t index, VARIANT* value) final {
        std::uint64_t size = 0;
        if (const HRESULT result = get_Size(&size); FAILED(result))
            return result;
        return index < size ? DirectAccessChannelImpl<T>::get_Values(index, value) : E_INVALIDARG;
    }

    HRESULT GetValues(std::uint64_t start, std::uint64_t count, enumDataType, std::uint64_t* read,
                      T* values) final {
        *read = 0;
        return WithBlock([&] {
            *read = ReadValues(start, {values, count});
            return S_OK;
        });
    }

    // For a kind whose values are all valid; it looks at neither the range nor the block.
    HRESULT GetFlags(std::uint64_t, std::uint64_t count, std::uint16_t* flags) override {
        std::fill_n(flags, count, kValidFlag);
        return S_OK;
    }

protected:
    explicit BlockDirectAccessChannelImpl(const ChannelSeat& seat)
        : DirectAccessChannelImpl<T>(seat.name, seat.pluginVersion), BlockMember(seat) {}

    // Both are called only while the channel is in its block, and may throw. ReadValues answers how many
    // values it read: fewer than asked where the channel ends.
    virtual std::uint64_t CountValues() = 0;
    virtual std::uint64_t ReadValues(std::uint64_t start, std::span<T> values) = 0;

    // The channel has left its block, which may be gone soon.
    virtual void OnDetach() noexcept {}

    // Runs an operation that needs the block, and turns what it throws into its result.
    template <class Operation>
    HRESULT WithBlock(Operation&& operation) noexcept {
        return m_block ? com::Guarded(operation) : E_HANDLE;
    }

private:
    StringBase ReserveName(const StringBase& name) final {
        return m_block ? Adopt(m_block->get_Channels())->RenameChannel(this->m_name, name) : name;
    }

    void ReturnName(const StringBase& name) noexcept final {
        if (m_block) {
            com::Guarded([&] {
                Adopt(m_block->get_Channels())->RenameChannel(name, this->m_name);
                return S_OK;
            });
        }
    }
};

}  // namespace qo::qar::liroImpl
