#pragma once

#include <algorithm>

#include "liroImpl/model/ValueFlags.h"
#include "liroImpl/processors/ProcessorIntern.h"

namespace qo::qar::liroImpl {

// Concatenation: the inputs one after another, each read straight into the caller's array.
template <class T>
class CAggregationChannelProcessorInternImpl final : public ProcessorIntern {
public:
    using ProcessorIntern::ProcessorIntern;

private:
    std::uint64_t CombineSizes(std::uint64_t size, std::uint64_t inputSize) const override {
        // A block may claim any length; a sum that wrapped would pass for a small one.
        return size + std::min(inputSize, UINT64_MAX - size);
    }

    HRESULT ComputeValues(Inputs inputs, std::uint64_t start, std::uint64_t count, std::uint64_t& read,
                          void* values) const override {
        return Join(inputs, start, count, read,
                    [&](const ProcessorInput& input, std::uint64_t first, std::uint64_t& share) {
                        return input.ReadInputValues(first, share, share, static_cast<T*>(values) + read);
                    });
    }

    HRESULT ComputeFlags(Inputs inputs, std::uint64_t start, std::span<std::uint16_t> flags) const override {
        std::ranges::fill(flags, kNoValueFlag);
        std::uint64_t done = 0;
        return Join(inputs, start, flags.size(), done,
                    [&](const ProcessorInput& input, std::uint64_t first, std::uint64_t& share) {
                        return input.ReadFlags(first, flags.subspan(done, share));
                    });
    }

    // Calls `read(input, first, share)` for each input's share of the range; it may lower the share.
    template <class Read>
    static HRESULT Join(Inputs inputs, std::uint64_t start, std::uint64_t count, std::uint64_t& done,
                        Read read) {
        done = 0;
        for (const ProcessorInput& input : inputs) {
            if (std::uint64_t share = input.CountWithin(start, count - done); share > 0) {
                if (const HRESULT result = read(input, start, share); FAILED(result))
                    return result;
                done += share;
            }
            start -= std::min(start, input.Length());
        }
        return S_OK;
    }
};

}  // namespace qo::qar::liroImpl
