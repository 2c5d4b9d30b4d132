#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/ComPtr.h"
#include "liroImpl/model/IChannelImpl.h"
#include "liroImpl/model/IChannelValuesTransmitter.h"

namespace qo::qar::liroImpl {

// How a processor reads its inputs. The higher number is the older variant.
enum class ProcessorVariant {
    kScaled = 1,  // numbers as doubles, with each input's factor and offset applied
    kRaw = 2,     // as stored
};

// One input of a processed channel, for the length of one request. Ranges must lie within its size.
class ProcessorInput {
public:
    // The inputs that can serve a channel of `type`, in order. One that has left its block is passed over;
    // any other failure to tell a size fails the whole. Throws std::bad_alloc.
    static HRESULT OpenAll(IProcessedChannelCollectionImpl& list, enumDataType type, ProcessorVariant variant,
                           std::vector<ProcessorInput>& inputs);

    std::uint64_t Size() const { return m_size; }

    // What can be read of it: nothing without a transmitter.
    std::uint64_t Length() const { return m_transmitter ? m_size : 0; }

    // How many of `count` values from `start` on it holds.
    std::uint64_t CountWithin(std::uint64_t start, std::uint64_t count) const;

    // False when every flag is known to be kValidFlag.
    bool HasFlags() const { return m_hasFlags; }

    // Into an array of the processed channel's element type. Without a transmitter both read nothing.
    HRESULT ReadInputValues(std::uint64_t start, std::uint64_t count, std::uint64_t& read,
                            void* values) const;
    HRESULT ReadFlags(std::uint64_t start, std::span<std::uint16_t> flags) const;

private:
    ProcessorInput(IChannelImpl& channel, std::uint64_t size, enumDataType type, bool asDoubles);

    ComPtr<IChannelValuesTransmitter> m_transmitter;
    std::uint64_t m_size;
    enumDataType m_type;
    bool m_asDoubles;
    bool m_hasFlags;
};

// A channel's data type, with the two codes for text made one.
HRESULT GetInputType(IChannelImpl& channel, enumDataType& type);

}  // namespace qo::qar::liroImpl
