#pragma once

#include <cstdint>

#include "datacache/EnumDataType.h"
#include "liroImpl/model/IQARElementImpl.h"

namespace qo::qar::liroImpl {

class IAbstractChannelFormatterImpl;
class IChannelGroupImpl;

// A channel of any kind. Indices count from 0. For ranges of values, query IChannelValuesTransmitter.
class IChannelImpl : public IQARElementImpl {
public:
    static constexpr IID kIid = pkl::MakeGuid("{E771B316-846D-4CA4-8A6C-EF7E2422CC9A}");

    // S_OK and null for a channel outside any group.
    virtual HRESULT get_ChannelGroup(IChannelGroupImpl** group) = 0;
    virtual HRESULT put_Values(std::uint64_t index, const VARIANT& value) = 0;
    // Null for a missing value, E_INVALIDARG beyond the end.
    virtual HRESULT get_Values(std::uint64_t index, VARIANT* value) = 0;
    virtual HRESULT get_Size(std::uint64_t* size) = 0;
    virtual HRESULT put_ReservedSize(std::uint64_t size) = 0;
    virtual HRESULT get_ReservedSize(std::uint64_t* size) = 0;
    virtual HRESULT get_DataType(enumDataType* type) = 0;
    virtual HRESULT put_Factor(double factor) = 0;
    virtual HRESULT get_Factor(double* factor) = 0;
    virtual HRESULT put_Offset(double offset) = 0;
    virtual HRESULT get_Offset(double* offset) = 0;
};

// Value i is start + i * increment. Its size is 2, for those two; its length is the reserved size.
class IImplicitChannelImpl : public IChannelImpl {
public:
    static constexpr IID kIid = pkl::MakeGuid("{5A40E9DC-350C-41AC-8A90-FF071680CE29}");

    // The setters answer DISP_E_TYPEMISMATCH for what the element type cannot hold, and keep the old value.
    virtual HRESULT get_Increment(VARIANT* increment) = 0;
    virtual HRESULT put_Increment(const VARIANT& increment) = 0;
    virtual HRESULT get_StartValue(VARIANT* start) = 0;
    virtual HRESULT put_StartValue(const VARIANT& start) = 0;
};

// The inputs of a processed channel.
class IProcessedChannelCollectionImpl : public com::tICollectionImpl<IChannelImpl> {
public:
    // E_ACCESSDENIED for a processed channel, E_INVALIDARG for a type that does not fit.
    virtual HRESULT Add(IChannelImpl* input) = 0;
};

// A channel whose values a processor computes from other channels. It has no interface id of its own; tell it
// by its kind.
class IProcessedChannelImpl : public IChannelImpl {
public:
    // Keeps Query<IProcessedChannelImpl> from compiling with the id of the base.
    static constexpr bool kIid = false;

    virtual HRESULT get_Channels(IProcessedChannelCollectionImpl** inputs) = 0;
};

// A channel whose values stay in the data file.
class IDirectAccessChannelImpl : public IChannelImpl {
public:
    static constexpr IID kIid = pkl::MakeGuid("{A5FE468B-F13B-44B3-9DAC-E976F503634F}");

    // Its place among the channels of its block.
    virtual std::uint32_t get_Index() = 0;
    // With a reference for the caller.
    virtual IAbstractChannelFormatterImpl* get_Formatter() = 0;
    // E_ACCESSDENIED when it is in a group already, E_HANDLE when it has left its block.
    virtual HRESULT AttachToGroup(IChannelGroupImpl* group) = 0;
    virtual bool IsFormatChangeable() = 0;
    virtual HRESULT put_Index(std::uint32_t index) = 0;
    // E_ACCESSDENIED while it is in a group. Destroys a channel that nobody holds.
    virtual HRESULT DetachFromBlock() = 0;
};

}  // namespace qo::qar::liroImpl
