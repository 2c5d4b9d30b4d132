#pragma once

#include <string_view>
#include <utility>

#include "liroImpl/model/channels/ChannelBase.h"

namespace qo::qar::liroImpl {

// A channel whose values stay in the data file. It starts outside any group, and can be renamed only there.
template <class T>
class DirectAccessChannelImpl : public tChannelImpl<T, IDirectAccessChannelImpl> {
public:
    HRESULT put_Name(StringBase& name) final {
        if (this->m_group)
            return E_ACCESSDENIED;
        if (name.IsEmpty())
            return E_INVALIDARG;
        return com::Guarded([&] {
            // A change of case alone is ignored, and the caller keeps the name that it gave.
            if (name.EqualsNoCase(this->m_name))
                return S_OK;
            const HRESULT result = TakeName(ReserveName(name));
            return FAILED(result) ? result : this->get_Name(name);
        });
    }

    HRESULT AttachToGroup(IChannelGroupImpl* group) override {
        if (!group)
            return E_POINTER;
        if (this->m_group)
            return E_ACCESSDENIED;
        SetGroup(group);
        return S_OK;
    }

    void ClearChannelGroup() final { SetGroup(nullptr); }

protected:
    DirectAccessChannelImpl(std::wstring_view name, double pluginVersion)
        : tChannelImpl<T, IDirectAccessChannelImpl>(kDirectAccessChannelKind, name, nullptr, pluginVersion) {
        SetGroup(nullptr);
    }
    ~DirectAccessChannelImpl() = default;

    // The name that the channel gets for the one asked for; empty for lack of memory.
    virtual StringBase ReserveName(const StringBase& name) = 0;
    // Undoes ReserveName, which gave that name.
    virtual void ReturnName(const StringBase& name) noexcept = 0;

private:
    void SetGroup(IChannelGroupImpl* group) {
        this->m_group = group;
        this->NameProperty().SetReadOnly(group != nullptr);
    }

    // A name that the "name" property refuses goes back, so that nothing changes.
    HRESULT TakeName(StringBase name) {
        if (name.IsEmpty())
            return E_OUTOFMEMORY;
        if (const HRESULT result = this->NameProperty().SetValueText(name); FAILED(result)) {
            ReturnName(name);
            return result;
        }
        this->m_name = std::move(name);
        return S_OK;
    }
};

}  // namespace qo::qar::liroImpl
