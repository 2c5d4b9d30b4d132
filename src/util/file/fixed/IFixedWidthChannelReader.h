#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

#include "base/ComPtr.h"
#include "datacache/ToTimeDa.h"

namespace qo::util::file::fixedWidth {

// One channel of a fixed-width block: in each line it has SampleWidth values of CharacterCount characters.
// While either is 0, and once the channel has left its block, it has no values. What reads the file throws
// Exception when that fails.
class IFixedWidthChannelReaderBase {
public:
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

    // The channel's place in the line, which the block reader keeps current.
    virtual void put_Index(std::uint32_t index) = 0;
    virtual std::uint32_t get_Index() const = 0;
    virtual void put_CharacterCount(std::uint32_t count) = 0;
    virtual std::uint32_t get_CharacterCount() const = 0;
    virtual void put_SampleWidth(std::uint32_t width) = 0;
    virtual std::uint32_t get_SampleWidth() const = 0;

    // Only the last line is measured; every other counts as full.
    virtual std::uint64_t GetValueCount() = 0;

protected:
    ~IFixedWidthChannelReaderBase() = default;
};

// Whether a channel of T may have texts that give no value: a time's, and an integer's word for no finite
// number. Every text of another type gives one.
template <class T>
constexpr bool kMayLackValues = std::is_same_v<T, DataCache::ToTimeDa> || std::is_integral_v<T>;

// A channel whose texts are converted to T.
template <class T>
class IFixedWidthChannelReader : public IFixedWidthChannelReaderBase {
public:
    // Answers how many values it read: fewer than `count` where the channel ends. A value that its line is
    // too short for reads as the empty text does.
    virtual std::uint64_t GetValues(std::uint64_t start, std::uint64_t count, T* values) = 0;
    // Where kMayLackValues<T>: gives the values from `start` on the flag `valid`, or 0 where the text gives
    // no time (GaveTime) or is a word for no finite number (conv::TakeNonFiniteWord). Answers how
    // many values there were; the flags behind them stay. A channel of another type is not asked: it
    // answers 0 and leaves the flags.
    virtual std::uint64_t GetValueFlags(std::uint64_t start, std::span<std::uint16_t> flags,
                                        std::uint16_t valid) = 0;

protected:
    ~IFixedWidthChannelReader() = default;
};

}  // namespace qo::util::file::fixedWidth
