#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

#include "base/StringBase.h"
#include "datacache/ToTimeDa.h"
#include "liroImpl/model/ValueFlags.h"
#include "liroImpl/processors/ProcessorIntern.h"

namespace qo::qar::liroImpl {

// Integers are combined as this type, so that they wrap.
template <class T>
using Wrapping = std::conditional_t<std::is_integral_v<T>, std::uint64_t, T>;

// Every sum is valid. Times add as spans from the year 0, and texts join.
struct Addition {
    template <class T>
    static T GetNeutralValue() {
        if constexpr (std::is_same_v<T, DataCache::ToTimeDa>)
            return T::FromSecondsSinceYear0(0);
        else
            return T();
    }

    template <class T>
    static void CombineValues(T& sum, T value) {
        sum = static_cast<T>(static_cast<Wrapping<T>>(sum) + static_cast<Wrapping<T>>(value));
    }
    static void CombineValues(StringBase& sum, const StringBase& value) { sum += value; }
    static void CombineValues(DataCache::ToTimeDa& sum, DataCache::ToTimeDa value);

    static std::uint16_t CombineFlags(std::uint16_t a, std::uint16_t b) { return a | b; }
};

// A product is valid where all its inputs are. Texts join here too.
struct Multiplication {
    // No time is neutral, so a product of times starts as "no time" and takes the first value as it is.
    template <class T>
    static T GetNeutralValue() {
        if constexpr (std::is_arithmetic_v<T>)
            return 1;
        else
            return T();
    }

    template <class T>
    static void CombineValues(T& product, T value) {
        product = static_cast<T>(static_cast<Wrapping<T>>(product) * static_cast<Wrapping<T>>(value));
    }
    static void CombineValues(StringBase& product, const StringBase& value) { product += value; }
    static void CombineValues(DataCache::ToTimeDa& product, DataCache::ToTimeDa value);

    static std::uint16_t CombineFlags(std::uint16_t a, std::uint16_t b) { return a & b; }
};

// Value i is the neutral value combined, from left to right, with value i of each input that has one.
template <class T, class Policy>
class tElementwiseProcessorInternImpl final : public ProcessorIntern {
public:
    using ProcessorIntern::ProcessorIntern;

private:
    // Many values for each read of an input, yet few enough to stay in the processor's cache.
    static constexpr std::uint64_t kChunkSize = 32768;
    static constexpr std::uint64_t kMaxCount = UINT32_MAX;

    std::uint64_t CombineSizes(std::uint64_t size, std::uint64_t inputSize) const override {
        return std::max(size, inputSize);
    }

    HRESULT ComputeValues(Inputs inputs, std::uint64_t start, std::uint64_t count, std::uint64_t& read,
                          void* values) const override {
        if (count > kMaxCount)
            return E_OUTOFMEMORY;
        read = 0;
        T* const results = static_cast<T*>(values);
        std::vector<T> chunk(std::min(count, kChunkSize));
        std::vector<std::uint16_t> flags(chunk.size());
        const T neutral = Policy::template GetNeutralValue<T>();
        return ForEachChunk(
            inputs, start, count,
            [&](std::uint64_t offset, std::uint64_t length) {
                std::fill_n(results + offset, length, neutral);
            },
            [&](const ProcessorInput& input, std::uint64_t offset, std::uint64_t length) {
                if (!input.HasValues())
                    return S_OK;
                HRESULT result = input.ReadInputValues(start + offset, length, chunk.data());
                if (SUCCEEDED(result) && input.HasFlags())
                    result = input.ReadFlags(start + offset, std::span(flags).first(length));
                if (FAILED(result))
                    return result;
                Combine(results + offset, std::span(chunk).first(length),
                        input.HasFlags() ? flags.data() : nullptr);
                read = std::max(read, offset + length);
                return S_OK;
            });
    }

    HRESULT ComputeFlags(Inputs inputs, std::uint64_t start, std::span<std::uint16_t> flags) const override {
        if (flags.size() > kMaxCount)
            return E_OUTOFMEMORY;
        std::vector<std::uint16_t> chunk(std::min(flags.size(), kChunkSize));
        return ForEachChunk(
            inputs, start, flags.size(),
            [&](std::uint64_t offset, std::uint64_t length) {
                std::ranges::fill(flags.subspan(offset, length), kValidFlag);
            },
            [&](const ProcessorInput& input, std::uint64_t offset, std::uint64_t length) {
                if (!input.HasFlags())
                    return S_OK;
                const auto merged = flags.subspan(offset, length);
                const HRESULT result = input.ReadFlags(start + offset, std::span(chunk).first(length));
                std::ranges::transform(merged, chunk, merged.begin(), Policy::CombineFlags);
                return result;
            });
    }

    // Without flags all values count.
    static void Combine(T* results, std::span<const T> values, const std::uint16_t* flags) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (!flags || flags[i] != kNoValueFlag)
                Policy::CombineValues(results[i], values[i]);
        }
    }

    // Calls `begin(offset, length)` for each chunk of the range, and then `visit(input, offset, length)` for
    // what each input holds of it. All inputs give one chunk before any gives the next, so that columns of
    // one block share what was read, and the chunk's results are still at hand.
    template <class Begin, class Visit>
    static HRESULT ForEachChunk(Inputs inputs, std::uint64_t start, std::uint64_t count, Begin begin,
                                Visit visit) {
        for (std::uint64_t offset = 0; offset < count; offset += kChunkSize) {
            begin(offset, std::min(count - offset, kChunkSize));
            for (const ProcessorInput& input : inputs) {
                const std::uint64_t held = input.ShareOf(start, count);
                if (held <= offset)
                    continue;
                if (const HRESULT result = visit(input, offset, std::min(held - offset, kChunkSize));
                    FAILED(result))
                    return result;
            }
        }
        return S_OK;
    }
};

template <class T>
using CAdditionChannelProcessorInternImpl = tElementwiseProcessorInternImpl<T, Addition>;
template <class T>
using CMultiplyChannelProcessorInternImpl = tElementwiseProcessorInternImpl<T, Multiplication>;

}  // namespace qo::qar::liroImpl
