#pragma once

#include <cstdint>

#include "liroImpl/model/IChannelImpl.h"

namespace qo::qar::liroImpl {

// Computes a processed channel of one element type from its inputs. It shares its processor's count.
class IChannelProcessorIntern : public IUnknown {
public:
    virtual HRESULT GetSize(IProcessedChannelCollectionImpl* inputs, std::uint64_t* size) = 0;
    virtual HRESULT GetValues(IProcessedChannelCollectionImpl* inputs, std::uint64_t start,
                              std::uint64_t count, enumDataType requestedType, std::uint64_t* read,
                              void* values) = 0;
    virtual HRESULT GetFlags(IProcessedChannelCollectionImpl* inputs, std::uint64_t start,
                             std::uint64_t count, std::uint16_t* flags) = 0;
};

// Concatenation, addition or multiplication, as the script names it.
class IChannelProcessorImpl : public IUnknown {
public:
    static constexpr IID kIid = pkl::MakeGuid("{6703AF18-F394-477F-A188-022A7F037427}");

    virtual HRESULT GetProcessorIntern(enumDataType type, IChannelProcessorIntern** intern) = 0;
};

}  // namespace qo::qar::liroImpl
