#pragma once

#include <cstdint>

#include "base/InterfaceId.h"
#include "datacache/EnumDataType.h"

namespace DataCache {
class ToValuesDa;
}

// Reads ranges of a channel into the caller's arrays of `count` elements. It shares the channel's count.
struct IChannelValuesTransmitter : IUnknown {
    static constexpr IID kIid = qo::pkl::MakeGuid("{3B79AE06-14CC-45EB-89A4-B303BC7E5756}");

    // Raw values in the channel's own element type; texts and times must be constructed already. `read` may
    // be less than `count` where a kind clips the range.
    virtual HRESULT GetValues(std::uint64_t start, std::uint64_t count, enumDataType requestedType,
                              std::uint64_t* read, void* values) = 0;
    // With factor and offset applied. E_NOTIMPL for texts and times.
    virtual HRESULT GetValuesAsDouble(std::uint64_t start, std::uint64_t count, std::uint64_t* read,
                                      double* values) = 0;
    virtual HRESULT GetFlags(std::uint64_t start, std::uint64_t count, std::uint16_t* flags) = 0;
};

// What the channels of the script's own tree offer besides.
struct CChannelIntern : IChannelValuesTransmitter {
    static constexpr IID kIid = qo::pkl::MakeGuid("{7EFC1B02-DDF7-4907-B7C6-81868687A106}");

    virtual void ClearChannelGroup() = 0;
    // kAllValuesValid or kPerValueFlags.
    virtual std::uint32_t GetFlagState() = 0;
    // Stores offset and factor, in this order, when the channel is scaled.
    virtual void GetScaling(DataCache::ToValuesDa& values) = 0;
    virtual bool IsScaled() = 0;
};
