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
        if (!block)
            return 0;
        const std::uint64_t read = block->GetValues(*this, start, count, values);
        if constexpr (std::is_integral_v<T>)
            NoteZeros(start, {values, read});
        return read;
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
    // does. Those numbers are the ones that GetValues gave last where they still hold, else they are read
    // as GetValues reads them, in the pass that the channels share.
    std::uint64_t ReadGiven(std::uint64_t start, std::span<Given> given) {
        ValuesGivenOf<T> givenOf(*this);
        if constexpr (!std::is_integral_v<T>) {
            return block->GetValues(givenOf, start, given.size(), given.data());
        } else {
            if (!m_zeros.Covers(block->GetNumbersRevision(), start, given.size())) {
                m_numbers.resize(given.size());
                NoteZeros(start,
                          {m_numbers.data(), block->GetValues(*this, start, given.size(), m_numbers.data())});
            }
            return GiveNearZeros(givenOf, start, given);
        }
    }

    // The noted values from `start` on give one but where a text of a stretch with a 0 says otherwise.
    std::uint64_t GiveNearZeros(ValuesGivenOf<T>& givenOf, std::uint64_t start, std::span<Given> given) {
        const std::uint64_t end = std::min(start + given.size(), m_zeros.start + m_zeros.count);
        std::fill(given.begin(), given.end(), Given{1});
        for (std::uint64_t first = start; first < end;) {
            const std::uint64_t stretch = (first - m_zeros.start) / kStretch;
            const std::uint64_t behind = std::min(end, m_zeros.start + (stretch + 1) * kStretch);
            if (m_zeros.inStretch[stretch])
                block->GetValues(givenOf, first, behind - first, given.data() + (first - start));
            first = behind;
        }
        return end - start;
    }

    // `values` are those that GetValues gave from `start` on, just now.
    void NoteZeros(std::uint64_t start, std::span<const T> values) {
        m_zeros.revision = block->GetNumbersRevision();
        m_zeros.start = start;
        m_zeros.count = values.size();
        m_zeros.inStretch.resize((values.size() + kStretch - 1) / kStretch);
        for (std::size_t stretch = 0; stretch < m_zeros.inStretch.size(); ++stretch) {
            const auto some =
                values.subspan(stretch * kStretch, std::min(kStretch, values.size() - stretch * kStretch));
            m_zeros.inStretch[stretch] = std::ranges::find(some, T{0}) != some.end();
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
    static constexpr std::size_t kStretch = 256;

    // Which stretches of consecutive values, from `start` on, held a 0 when GetValues last gave them, under
    // the block's numbers revision then.
    struct Zeros {
        std::uint64_t revision = 0;
        std::uint64_t start = 0;
        std::uint64_t count = 0;
        std::vector<bool> inStretch;

        bool Covers(std::uint64_t now, std::uint64_t first, std::uint64_t values) const {
            return now == revision && first >= start && first + values <= start + count;
        }
    };

    std::wstring m_wideText;
    Zeros m_zeros;
    std::vector<T> m_numbers;  // only for ReadGiven
};

}  // namespace qo::util::file::fixedWidth
