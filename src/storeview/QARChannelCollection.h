#pragma once

#include "liroImpl/model/IChannelGroupImpl.h"
#include "liroImpl/model/com/NamedCollectionImpl.h"

namespace qo::qar::liroImpl {

// A list by index and by name that refuses every change.
template <class Interface>
class CQARSpecificCollectionImpl : public RefCounted<com::tNamedReadCollectionImpl<Interface>> {
public:
    HRESULT RemoveAll() override { return E_NOTIMPL; }

protected:
    ~CQARSpecificCollectionImpl() override = default;
};

// The channels of a measurement of another store. It never changes.
class CQARChannelCollection final : public CQARSpecificCollectionImpl<IChannelCollectionImpl> {
public:
    // Takes the channels among the elements; of several with one name, the first.
    explicit CQARChannelCollection(IQARElementsImpl& elements);

    // An unknown name is no failure: it gives ERROR_INVALID_INDEX, and the script gets Nothing.
    HRESULT ItemByName(std::wstring_view name, IChannelImpl** channel) override;

    HRESULT Add(std::wstring_view, enumDataType, IChannelImpl**) override { return E_NOTIMPL; }
    HRESULT AddDirectAccessChannel(IDirectAccessChannelImpl*) override { return E_NOTIMPL; }
    HRESULT AddImplicitChannel(std::wstring_view, const VARIANT&, const VARIANT&, enumDataType, std::int32_t,
                               IImplicitChannelImpl**) override {
        return E_NOTIMPL;
    }
    HRESULT AddCallbackChannel() override { return E_NOTIMPL; }
    HRESULT AddProcessedChannelFromChannel(IChannelImpl*, IChannelProcessorImpl*,
                                           IProcessedChannelImpl**) override {
        return E_NOTIMPL;
    }
    HRESULT AddProcessedChannel(std::wstring_view, enumDataType, IChannelProcessorImpl*,
                                IProcessedChannelImpl**) override {
        return E_NOTIMPL;
    }

private:
    IChannelImpl* FindItem(std::wstring_view name) override;

    // In a store the empty name is a name like any other.
    IChannelImpl* m_unnamed = nullptr;
};

}  // namespace qo::qar::liroImpl
