#include <algorithm>
#include <array>

#include "TreeFixture.h"
#include "liroImpl/model/channels/ChannelBase.h"
#include "liroImpl/processors/ProcessorFactory.h"

namespace qo::qar::liroImpl {
namespace {

enum class Fault { kNone, kSize, kValues, kFlags, kNoTransmitter, kShort };

// Two valid values of 2, unless the fault prevents it. A short one delivers only the first. One without a
// transmitter still claims that all its values are valid.
class FaultyChannel final : public RefCounted<tChannelImpl<double, IChannelImpl>> {
public:
    explicit FaultyChannel(Fault fault)
        : RefCounted(kExplicitChannelKind, L"faulty", nullptr, kVersion1_7), m_fault(fault) {
        m_flagState = fault == Fault::kNoTransmitter ? kAllValuesValid : kPerValueFlags;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        return m_fault == Fault::kNoTransmitter && id == IChannelValuesTransmitter::kIid
                   ? com::RefuseQuery(out)
                   : tChannelImpl::QueryInterface(id, out);
    }

    HRESULT get_Size(std::uint64_t* size) override {
        *size = 2;
        return ResultOf(Fault::kSize);
    }

    HRESULT GetFlags(std::uint64_t, std::uint64_t count, std::uint16_t* flags) override {
        std::fill_n(flags, count, kValidFlag);
        return ResultOf(Fault::kFlags);
    }

    HRESULT GetValues(std::uint64_t start, std::uint64_t count, enumDataType, std::uint64_t* read,
                      double* values) override {
        ++valueReads;
        *read = m_fault == Fault::kShort ? std::min<std::uint64_t>(count, start < 1 ? 1 - start : 0) : count;
        std::fill_n(values, *read, 2);
        return ResultOf(Fault::kValues);
    }

    int valueReads = 0;

private:
    HRESULT ResultOf(Fault operation) const { return operation == m_fault ? E_FAIL : S_OK; }

    Fault m_fault;
};

// What a processed channel answers whose first input has the fault and whose second is sound, or the other
// way round.
struct Answers {
    Answers(ProcessorKind kind, Fault fault, bool faultFirst = true) {
        const auto channel = CreateProcessedChannel(L"p", eR64, *CreateChannelProcessor(kind, kVersion1_7),
                                                    nullptr, kVersion1_7);
        ComPtr<IProcessedChannelCollectionImpl> inputs;
        channel->get_Channels(inputs.Put());
        for (const Fault each :
             faultFirst ? std::array{fault, Fault::kNone} : std::array{Fault::kNone, fault})
            EXPECT_EQ(inputs->Add(MakeCom<FaultyChannel>(each).Get()), S_OK);

        const auto transmitter = Query<IChannelValuesTransmitter>(channel.Get());
        results = {channel->get_Size(&size),
                   transmitter->GetValues(0, values.size(), eR64, &read, values.data()),
                   transmitter->GetFlags(0, flags.size(), flags.data())};
    }

    std::array<HRESULT, 3> results{};  // of size, values and flags
    std::uint64_t size = 0;
    std::uint64_t read = 0;
    std::array<double, 3> values{9, 9, 9};
    std::array<std::uint16_t, 3> flags{99, 99, 99};
};

TEST(Processor, TheFailureOfAnInputIsPassedOn) {
    for (const auto kind : {ProcessorKind::kConcat, ProcessorKind::kAdd, ProcessorKind::kMultiply}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Sums and products need the flags to tell which values count.
        const HRESULT valuesWithoutFlags = kind == ProcessorKind::kConcat ? S_OK : E_FAIL;
        EXPECT_EQ(Answers(kind, Fault::kSize).results, (std::array{E_FAIL, E_FAIL, E_FAIL}));
        EXPECT_EQ(Answers(kind, Fault::kValues).results, (std::array{S_OK, E_FAIL, S_OK}));
        EXPECT_EQ(Answers(kind, Fault::kFlags).results, (std::array{S_OK, valuesWithoutFlags, E_FAIL}));
        // Its flags would tell of values that are not there.
        EXPECT_EQ(Answers(kind, Fault::kShort).results, (std::array{S_OK, E_UNEXPECTED, S_OK}));
    }
}

// The flags of a processed channel are its inputs' flags, whatever their values hold.
TEST(Processor, FlagsReadNoValues) {
    for (const auto kind : {ProcessorKind::kConcat, ProcessorKind::kAdd, ProcessorKind::kMultiply}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const auto channel = CreateProcessedChannel(L"p", eR64, *CreateChannelProcessor(kind, kVersion1_7),
                                                    nullptr, kVersion1_7);
        ComPtr<IProcessedChannelCollectionImpl> inputs;
        channel->get_Channels(inputs.Put());
        const auto input = MakeCom<FaultyChannel>(Fault::kNone);
        inputs->Add(input.Get());
        inputs->Add(input.Get());
        std::array<std::uint16_t, 4> flags{};
        EXPECT_EQ(Query<IChannelValuesTransmitter>(channel.Get())->GetFlags(0, flags.size(), flags.data()),
                  S_OK);
        EXPECT_EQ(input->valueReads, 0);
    }
}

// An input that answers no values has none at its places: a concatenation keeps the next input behind them,
// and a product has no value there.
TEST(Processor, AnInputThatAnswersNoValuesHasNoneAtItsPlaces) {
    const struct {
        ProcessorKind kind;
        bool faultFirst;
        std::uint64_t size, read;
        std::array<double, 3> values;
        std::array<std::uint16_t, 3> flags;
    } cases[] = {
        {ProcessorKind::kConcat, true, 4, 3, {0, 0, 2}, {0, 0, 15}},
        {ProcessorKind::kAdd, true, 2, 2, {2, 2, 0}, {15, 15, 15}},
        {ProcessorKind::kMultiply, true, 2, 2, {2, 2, 1}, {0, 0, 15}},
        {ProcessorKind::kConcat, false, 4, 3, {2, 2, 0}, {15, 15, 0}},
        {ProcessorKind::kMultiply, false, 2, 2, {2, 2, 1}, {0, 0, 15}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(static_cast<int>(each.kind) * 10 + each.faultFirst);
        Answers answers(each.kind, Fault::kNoTransmitter, each.faultFirst);
        EXPECT_EQ(answers.results, (std::array{S_OK, S_OK, S_OK}));
        EXPECT_EQ(answers.size, each.size);
        EXPECT_EQ(answers.read, each.read);
        EXPECT_EQ(answers.values, each.values);
        EXPECT_EQ(answers.flags, each.flags);
    }
}

}  // namespace
}  // namespace qo::qar::liroImpl
