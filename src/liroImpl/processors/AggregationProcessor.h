#pragma once

#include <algorithm>

#include "liroImpl/model/ValueFlags.h"
#include "liroImpl/processors/ProcessorIntern.h"

namespace qo::qar::liroImpl {

// Concatenation: the inputs one after another, each read straight into the caller's array, each at the place
// that the sizes of those before it give.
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
        T* const results = static_cast<T*>(values);
        read = 0;
        return Join(
            inputs, start, count,
            [&](const ProcessorInput& input, std::uint64_t first, std::uint64_t offset, std::uint64_t share) {
                const HRESULT result = input.ReadInputValues(first, share, results + offset);
                // The array must not show what it held where an input has no values.
                if (!input.HasValues())
                    std::fill(results + offset, results + offset + share, T());
                if (SUCCEEDED(result))
                    read = offset + share;
                return result;
            });
    }

    HRESULT ComputeFlags(Inputs inputs, std::uint64_t start, std::span<std::uint16_t> flags) const override {
        std::ranges::fill(flags, kNoValueFlag);
        return Join(
            inputs, start, flags.size(),
            [&](const ProcessorInput& input, std::uint64_t first, std::uint64_t offset, std::uint64_t share) {
                return input.ReadFlags(first, flags.subspan(offset, share));
            });
    }

    // Calls `read(input, first, offset, share)` for each input's share of the range: `share` values from
    // its position `first` on, to go to `offset` in the result.
    template <class Read>
    static HRESULT Join(Inputs inputs, std::uint64_t start, std::uint64_t count, Read read) {
        std::uint64_t offset = 0;
        for (const ProcessorInput& input : inputs) {
            if (const std::uint64_t share = input.ShareOf(start, count - offset); share > 0) {
                if (const HRESULT result = read(input, start, offset, share); FAILED(result))
                    return result;
                offset += share;
            }
            start -= std::min(start, input.Size());
        }
        return S_OK;
    }
};

}  // namespace qo::qar::liroImpl
