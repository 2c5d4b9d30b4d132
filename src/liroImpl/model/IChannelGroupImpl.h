#pragma once

#include <cstdint>
#include <string_view>

#include "liroImpl/model/IChannelImpl.h"
#include "liroImpl/model/IChannelProcessorImpl.h"

namespace qo::qar::liroImpl {

class IRootImpl;

// The channels of a group. Every name is made unique; an empty one becomes "NoName".
class IChannelCollectionImpl : public com::tINamedCollectionImpl<IChannelImpl> {
public:
    // E_INVALIDARG for a type that no explicit channel has.
    virtual HRESULT Add(std::wstring_view name, enumDataType type, IChannelImpl** channel) = 0;
    // Renames the channel when its name is taken.
    virtual HRESULT AddDirectAccessChannel(IDirectAccessChannelImpl* channel) = 0;
    // DISP_E_TYPEMISMATCH for the type or the two values, E_INVALIDARG for a negative length.
    virtual HRESULT AddImplicitChannel(std::wstring_view name, const VARIANT& start, const VARIANT& increment,
                                       enumDataType type, std::int32_t length,
                                       IImplicitChannelImpl** channel) = 0;
    virtual HRESULT AddCallbackChannel() = 0;

    // Processed channels are E_NOTIMPL before version 1.5. Without a processor they concatenate.
    // This one takes the source as its input, with its name, type and properties.
    virtual HRESULT AddProcessedChannelFromChannel(IChannelImpl* source, IChannelProcessorImpl* processor,
                                                   IProcessedChannelImpl** channel) = 0;
    // From version 1.7 a numeric type other than eR64 is TYPE_E_WRONGTYPEKIND.
    virtual HRESULT AddProcessedChannel(std::wstring_view name, enumDataType type,
                                        IChannelProcessorImpl* processor,
                                        IProcessedChannelImpl** channel) = 0;
};

// A group of channels.
class IChannelGroupImpl : public IQARElementImpl {
public:
    static constexpr IID kIid = pkl::MakeGuid("{3DFC7631-4871-482B-BE9F-FACBEAE43DB4}");

    // E_UNEXPECTED once the root is gone.
    virtual HRESULT get_Root(IRootImpl** root) = 0;
    virtual HRESULT get_Channels(IChannelCollectionImpl** channels) = 0;
};

}  // namespace qo::qar::liroImpl
