#pragma once

#include <algorithm>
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

// One input of a processed channel, for the length of one request. Its size is the number of values that it
// answers, known without reading any; ranges must lie within it.
class ProcessorInput {
public:
    // The inputs that can serve a channel of `type`, in order. One that has left its block is passed over;
    // any other failure to tell a size fails the whole. Throws std::bad_alloc.
    static HRESULT OpenAll(IProcessedChannelCollectionImpl& list, enumDataType type, ProcessorVariant variant,
                           std::vector<ProcessorInput>& inputs);

    std::uint64_t Size() const { return m_size; }

    // How many of the `count` values from `start` on the input holds: those from `start` to its end, or none
    // for a start at or behind its end.
    std::uint64_t ShareOf(std::uint64_t start, std::uint64_t count) const {
        return start < m_size ? std::min(count, m_size - start) : 0;
    }

    // False for an input without a transmitter, which answers every value as missing: it reads none, and
    // flags each as having no value.
    bool HasValues() const { return static_cast<bool>(m_transmitter); }

    // False when every flag is known to be kValidFlag.
    bool HasFlags() const { return m_hasFlags; }

    // Into an array of the processed channel's element type: all `count` values, or a failure, since the
    // flags would tell of values that the array lacks. Without values it writes nothing.
    HRESULT ReadInputValues(std::uint64_t start, std::uint64_t count, void* values) const;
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
