#pragma once

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "base/RefCounted.h"
#include "datacache/ToTimeDa.h"
#include "util/file/fixed/Column.h"
#include "util/file/fixed/FixedWidthBlockReaderImpl.h"

namespace qo::util::file::fixedWidth {

// Whether the texts of a channel of T, in that channel's columns as they are now, give a value: each gives
// one but a text of no time, and a word for no finite number as an integer.
template <class T>
class ValuesGivenOf final : public Column {
public:
    using Given = std::uint8_t;

    explicit ValuesGivenOf(const Column& channel) : Column(sizeof(Given), false, channel) {}

    void Convert(std::span<const std::string_view> texts, const Formats& formats, void* given) override {
        ConvertEach(texts, formats, static_cast<Given*>(given));
    }

    void Convert(std::span<const std::wstring_view> texts, const Formats& formats, void* given) override {
        ConvertEach(texts, formats, static_cast<Given*>(given));
    }

private:
    template <class Text>
    static void ConvertEach(std::span<const Text> texts, const Formats& formats, Given* given) {
        for (const Text text : texts) {
            if constexpr (std::is_same_v<T, DataCache::ToTimeDa>)
                *given++ = GaveTime(formats.times->Parse(text));
            else
                *given++ = !formats.numbers->IsNonFiniteWord(text);
        }
    }
};

// Turns the texts that the block reader cuts out for one channel into values of type T.
template <class T>
class CFixedWidthChannelReaderImpl final : public RefCounted<IFixedWidthChannelReader<T>>, public Column {
public:
    CFixedWidthChannelReaderImpl() : Column(sizeof(T), std::is_arithmetic_v<T>) {}

    void put_Index(std::uint32_t newIndex) override { index = newIndex; }
    std::uint32_t get_Index() const override { return index; }
    void put_CharacterCount(std::uint32_t count) override { Change(characterCount, count); }
    std::uint32_t get_CharacterCount() const override { return characterCount; }
    void put_SampleWidth(std::uint32_t width) override { Change(sampleWidth, width); }
    std::uint32_t get_SampleWidth() const override { return sampleWidth; }

    std::uint64_t GetValueCount() override { return block ? block->GetValueCount(*this) : 0; }

    std::uint64_t GetValues(std::uint64_t start, std::uint64_t count, T* values) override {
        return block ? block->GetValues(*this, start, count, values) : 0;
    }

    std::uint64_t GetValueFlags(std::uint64_t start, std::span<std::uint16_t> flags,
                                std::uint16_t valid) override {
        if constexpr (kMayLackValues<T>)
            return block ? FlagValues(start, flags, valid) : 0;
        else
            return 0;
    }

    void Convert(std::span<const std::string_view> texts, const Formats& formats, void* values) override {
        if constexpr (std::is_arithmetic_v<T>)
            formats.numbers->ToNumbers(texts, static_cast<T*>(values));
        else
            ConvertEach(texts, formats, static_cast<T*>(values));
    }

    void Convert(std::span<const std::wstring_view> texts, const Formats& formats, void* values) override {
        ConvertEach(texts, formats, static_cast<T*>(values));
    }

private:
    using Given = typename ValuesGivenOf<T>::Given;

    // The texts are read once more, for whether they give a value.
    std::uint64_t FlagValues(std::uint64_t start, std::span<std::uint16_t> flags, std::uint16_t valid) {
        constexpr std::size_t kChunkSize = 4096;
        std::vector<Given> given(std::min(flags.size(), kChunkSize));
        std::uint64_t done = 0;
        while (done < flags.size()) {
            const std::uint64_t wanted = std::min<std::uint64_t>(given.size(), flags.size() - done);
            const std::uint64_t read = ReadGiven(start + done, std::span(given).first(wanted));
            for (std::uint64_t i = 0; i < read; ++i)
                flags[done + i] = given[i] ? valid : std::uint16_t{0};
            done += read;
            if (read < wanted)
                break;
        }
        return done;
    }

    // Whether the values from `start` on give one; answers how many there were. A time's texts are all
    // looked at, an integer's only in the stretches where one read as 0, as every word for no finite number
    // does. Those numbers come from the pass that serves GetValues, which the channels share.
    std::uint64_t ReadGiven(std::uint64_t start, std::span<Given> given) {
        ValuesGivenOf<T> givenOf(*this);
        if constexpr (!std::is_integral_v<T>) {
            return block->GetValues(givenOf, start, given.size(), given.data());
        } else {
            m_numbers.resize(given.size());
            const std::uint64_t read = block->GetValues(*this, start, given.size(), m_numbers.data());
            std::fill_n(given.begin(), read, Given{1});
            for (std::uint64_t first = 0; first < read; first += kStretch) {
                const auto numbers = std::span(m_numbers).subspan(first, std::min(kStretch, read - first));
                if (std::ranges::find(numbers, T{0}) != numbers.end())
                    block->GetValues(givenOf, start + first, numbers.size(), given.data() + first);
            }
            return read;
        }
    }

    void Change(std::uint32_t& setting, std::uint32_t value) {
        setting = value;
        if (block)
            block->InvalidateColumnsFrom(index);
    }

    template <class Text>
    void ConvertEach(std::span<const Text> texts, const Formats& formats, T* values) {
        for (const Text text : texts) {
            if constexpr (std::is_arithmetic_v<T>)
                *values++ = formats.numbers->ToNumber<T>(text);
            else if constexpr (std::is_same_v<T, DataCache::ToTimeDa>)
                *values++ = ToTime(formats.times->Parse(text));
            else
                *values++ = Widen(text);
        }
    }

    static std::wstring_view Widen(std::wstring_view text) { return text; }

    std::wstring_view Widen(std::string_view text) {
        m_wideText.clear();
        DecodeAnsi(text, m_wideText);
        return m_wideText;
    }

    // So many integers are looked at again together where one of them is 0.
    static constexpr std::uint64_t kStretch = 256;

    std::wstring m_wideText;
    std::vector<T> m_numbers;  // only for ReadGiven
};

}  // namespace qo::util::file::fixedWidth
