#pragma once

#include <algorithm>
#include <vector>

#include "liroImpl/model/ValueFlags.h"
#include "liroImpl/processors/ProcessorIntern.h"

namespace qo::qar::liroImpl {

// Concatenation: the inputs one after another, each read straight into the caller's array. Each input keeps
// the place that the sizes of those before it give; what it fails to deliver there has no value.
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
                std::uint64_t delivered = 0;
                const HRESULT result = input.ReadInputValues(first, share, delivered, results + offset);
                // The array must not show what it held where a value is missing.
                std::fill(results + offset + delivered, results + offset + share, T());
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
                const auto own = flags.subspan(offset, share);
                const HRESULT result = input.ReadFlags(first, own);
                if (SUCCEEDED(result))
                    std::ranges::fill(own.subspan(CountDelivered(input, first, share)), kNoValueFlag);
                return result;
            });
    }

    // How many of `share` values from `first` on the input delivers, which may be fewer than its size
    // promises. A column that ends early has no last value, so one value tells in the usual case. A read
    // that fails is the values' failure, not the flags'.
    static std::uint64_t CountDelivered(const ProcessorInput& input, std::uint64_t first,
                                        std::uint64_t share) {
        T last{};
        std::uint64_t delivered = 0;
        if (FAILED(input.ReadInputValues(first + share - 1, 1, delivered, &last)) || delivered == 1)
            return share;
        std::vector<T> values(share);
        return SUCCEEDED(input.ReadInputValues(first, share, delivered, values.data())) ? delivered : share;
    }

    // Calls `read(input, first, offset, share)` for each input's share of the range: `share` values from
    // its position `first` on, to go to `offset` in the result.
    template <class Read>
    static HRESULT Join(Inputs inputs, std::uint64_t start, std::uint64_t count, Read read) {
        std::uint64_t offset = 0;
        for (const ProcessorInput& input : inputs) {
            const std::uint64_t size = input.Size();
            if (const std::uint64_t share = start < size ? std::min(count - offset, size - start) : 0;
                share > 0) {
                if (const HRESULT result = read(input, start, offset, share); FAILED(result))
                    return result;
                offset += share;
            }
            start -= std::min(start, size);
        }
        return S_OK;
    }
};

}  // namespace qo::qar::liroImpl
