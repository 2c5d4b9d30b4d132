#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "base/RefCounted.h"
#include "datacache/ToTimeDa.h"
#include "util/file/fixed/Column.h"
#include "util/file/fixed/FixedWidthBlockReaderImpl.h"

namespace qo::util::file::fixedWidth {

// Converts texts, narrow ones in Encoding::Ansi, into numbers as a channel of T reads them: a float's word
// for no finite number is its NaN or infinity (conv::TakeNonFiniteWord), and an integer's stays 0.
template <class T, class Text>
void ConvertNumbers(std::span<const Text> texts, const Formats& formats, T* values) {
    if constexpr (std::is_same_v<Text, std::string_view>) {
        formats.numbers->ToNumbers(texts, values);
    } else {
        for (std::size_t i = 0; i < texts.size(); ++i)
            values[i] = formats.numbers->ToNumber<T>(texts[i]);
    }
    if constexpr (std::is_floating_point_v<T>) {
        for (std::size_t i = 0; i < texts.size(); ++i)
            conv::TakeNonFiniteWord(values[i], texts[i], formats.trimCharacters);
    }
}

// Whether the texts of a channel of T, in that channel's columns as they are now, give a value: each gives
// one but a text of no time, and a word for no finite number as an integer (conv::TakeNonFiniteWord).
template <class T>
class HasValueOf final : public Column {
public:
    using HasValue = std::uint8_t;

    explicit HasValueOf(const Column& channel) : Column(sizeof(HasValue), false, channel) {}

    void Convert(std::span<const std::string_view> texts, const Formats& formats, void* hasValue) override {
        ConvertEach(texts, formats, static_cast<HasValue*>(hasValue));
    }

    void Convert(std::span<const std::wstring_view> texts, const Formats& formats, void* hasValue) override {
        ConvertEach(texts, formats, static_cast<HasValue*>(hasValue));
    }

private:
    template <class Text>
    static void ConvertEach(std::span<const Text> texts, const Formats& formats, HasValue* hasValue) {
        if constexpr (std::is_same_v<T, DataCache::ToTimeDa>) {
            for (const Text text : texts)
                *hasValue++ = GaveTime(formats.times->Parse(text));
        } else {
            std::array<T, kBatch> numbers;
            for (std::size_t done = 0; done < texts.size(); done += numbers.size()) {
                const auto batch = texts.subspan(done, std::min(numbers.size(), texts.size() - done));
                ConvertNumbers(batch, formats, numbers.data());
                for (std::size_t i = 0; i < batch.size(); ++i)
                    *hasValue++ = !conv::TakeNonFiniteWord(numbers[i], batch[i], formats.trimCharacters);
            }
        }
    }

    static constexpr std::size_t kBatch = 256;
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
            NoteZeroStretches(start, {values, read});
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
            ConvertNumbers(texts, formats, static_cast<T*>(values));
        else
            ConvertEach(texts, formats, static_cast<T*>(values));
    }

    void Convert(std::span<const std::wstring_view> texts, const Formats& formats, void* values) override {
        if constexpr (std::is_arithmetic_v<T>)
            ConvertNumbers(texts, formats, static_cast<T*>(values));
        else
            ConvertEach(texts, formats, static_cast<T*>(values));
    }

private:
    using HasValue = typename HasValueOf<T>::HasValue;

    // The texts are read once more, for whether they give a value.
    std::uint64_t FlagValues(std::uint64_t start, std::span<std::uint16_t> flags, std::uint16_t valid) {
        constexpr std::size_t kChunkSize = 4096;
        std::vector<HasValue> hasValue(std::min(flags.size(), kChunkSize));
        std::uint64_t done = 0;
        while (done < flags.size()) {
            const std::uint64_t wanted = std::min<std::uint64_t>(hasValue.size(), flags.size() - done);
            const std::uint64_t read = ReadHasValue(start + done, std::span(hasValue).first(wanted));
            for (std::uint64_t i = 0; i < read; ++i)
                flags[done + i] = hasValue[i] ? valid : std::uint16_t{0};
            done += read;
            if (read < wanted)
                break;
        }
        return done;
    }

    // Whether the values from `start` on have one; answers how many there were. A time's texts are all
    // looked at, an integer's only in the stretches where one read as 0, as every word for no finite number
    // does. Those numbers are the ones that GetValues gave last where they still hold, else they are read
    // as GetValues reads them, in the pass that the channels share.
    std::uint64_t ReadHasValue(std::uint64_t start, std::span<HasValue> hasValue) {
        HasValueOf<T> texts(*this);
        if constexpr (!std::is_integral_v<T>) {
            return block->GetValues(texts, start, hasValue.size(), hasValue.data());
        } else {
            if (!m_zeroStretches.Covers(block->GetNumbersRevision(), start, hasValue.size())) {
                m_numbersForFlags.resize(hasValue.size());
                NoteZeroStretches(
                    start, {m_numbersForFlags.data(),
                            block->GetValues(*this, start, hasValue.size(), m_numbersForFlags.data())});
            }
            return LookAtZeroStretches(texts, start, hasValue);
        }
    }

    // The noted values from `start` on have one, but where a text of a stretch that held a 0 says otherwise.
    std::uint64_t LookAtZeroStretches(HasValueOf<T>& texts, std::uint64_t start,
                                      std::span<HasValue> hasValue) {
        const std::uint64_t end =
            std::min(start + hasValue.size(), m_zeroStretches.start + m_zeroStretches.count);
        std::fill(hasValue.begin(), hasValue.end(), HasValue{1});
        for (std::uint64_t first = start; first < end;) {
            const std::uint64_t stretch = (first - m_zeroStretches.start) / kStretch;
            const std::uint64_t behind = std::min(end, m_zeroStretches.start + (stretch + 1) * kStretch);
            if (m_zeroStretches.holdsZero[stretch])
                block->GetValues(texts, first, behind - first, hasValue.data() + (first - start));
            first = behind;
        }
        return end - start;
    }

    // `values` are those that GetValues gave from `start` on, just now.
    void NoteZeroStretches(std::uint64_t start, std::span<const T> values) {
        m_zeroStretches.revision = block->GetNumbersRevision();
        m_zeroStretches.start = start;
        m_zeroStretches.count = values.size();
        m_zeroStretches.holdsZero.resize((values.size() + kStretch - 1) / kStretch);
        for (std::size_t stretch = 0; stretch < m_zeroStretches.holdsZero.size(); ++stretch) {
            const auto some =
                values.subspan(stretch * kStretch, std::min(kStretch, values.size() - stretch * kStretch));
            m_zeroStretches.holdsZero[stretch] = std::ranges::find(some, T{0}) != some.end();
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
            if constexpr (std::is_same_v<T, DataCache::ToTimeDa>)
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

    // Which stretches of kStretch consecutive values, from `start` on, held a 0 when the channel last read
    // them, under the block's numbers revision then. Only those stretches may hold a word for no finite
    // number, so that flags asked after the values need no numbers read again.
    struct ZeroStretches {
        std::uint64_t revision = 0;
        std::uint64_t start = 0;
        std::uint64_t count = 0;
        std::vector<bool> holdsZero;  // one for each stretch

        bool Covers(std::uint64_t now, std::uint64_t first, std::uint64_t values) const {
            return now == revision && first >= start && first + values <= start + count;
        }
    };

    std::wstring m_wideText;
    ZeroStretches m_zeroStretches;
    std::vector<T> m_numbersForFlags;  // where flags are asked for values that the stretches don't cover
};

}  // namespace qo::util::file::fixedWidth
