/*
 * Checks how channels deliver values: which ranges they refuse, when factor and offset apply, and
 * which interfaces a transmitter answers. Stored and implicit channels come from the tree of
 * TreeFixture. CountingChannel computes its values instead, so a long range can be read without
 * storing it.
 */
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "TreeFixture.h"
#include "liroImpl/model/channels/ChannelBase.h"

namespace qo::qar::liroImpl {
namespace {

using TransmitterTest = TreeFixture;

// Counts up from 0, and clips a range as the channels of a file do.
class CountingChannel final : public RefCounted<tChannelImpl<std::uint32_t, IChannelImpl>> {
public:
    explicit CountingChannel(std::uint64_t size)
        : RefCounted(kExplicitChannelKind, L"counting", nullptr, kVersion1_7), m_size(size) {}

    // With no size to ask for, a reader learns where the values end only from the count that
    // GetValues reports.
    HRESULT get_Size(std::uint64_t*) override { return E_NOTIMPL; }
    // Reports success but writes no flag, which the last check on this channel relies on.
    HRESULT GetFlags(std::uint64_t, std::uint64_t, std::uint16_t*) override { return S_OK; }
    // The start must not lie beyond the size, or the unsigned subtraction wraps. Only the clipped
    // count is written.
    HRESULT GetValues(std::uint64_t start, std::uint64_t count, enumDataType, std::uint64_t* read,
                      std::uint32_t* values) override {
        *read = std::min(count, m_size - start);
        std::iota(values, values + *read, static_cast<std::uint32_t>(start));
        return S_OK;
    }

private:
    std::uint64_t m_size;
};

TEST_F(TransmitterTest, RefusesRangesBeyondTheStoredValues) {
    const auto stored = AddChannel(L"stored");
    stored->put_Values(0, Variant(5.0));
    stored->put_Values(1, Variant(0.5));
    ComPtr<IImplicitChannelImpl> implicit;
    // Its transmitter delivers just the two parameters, 5 and 0.5, whatever the size of 100. It
    // thus matches the stored channel, and one table of ranges serves both.
    m_channels->AddImplicitChannel(L"implicit", Variant(5.0), Variant(0.5), eR64, 100, implicit.Put());

    // The last two ranges wrap when added: UINT64_MAX + 2 gives 1 and 1 + UINT64_MAX gives 0, so a
    // plain comparison of the sum would accept them. An empty range is fine for values at any of
    // these starts, but not for flags.
    const struct {
        std::uint64_t start, count;
        HRESULT values, storedFlags;
    } ranges[] = {
        {0, 2, S_OK, S_OK},
        {1, 1, S_OK, S_OK},
        {0, 0, S_OK, E_INVALIDARG},
        {9, 0, S_OK, E_INVALIDARG},
        {1, 2, E_INVALIDARG, E_INVALIDARG},
        {2, 1, E_INVALIDARG, E_INVALIDARG},
        {UINT64_MAX, 2, E_INVALIDARG, E_INVALIDARG},
        {1, UINT64_MAX, E_INVALIDARG, E_INVALIDARG},
    };
    for (const auto& range : ranges) {
        SCOPED_TRACE(testing::Message() << range.start << " + " << range.count);
        for (IChannelImpl* channel : {stored.Get(), static_cast<IChannelImpl*>(implicit.Get())}) {
            std::array<double, 2> values{};
            std::uint64_t read = 99;
            ASSERT_EQ(Query<IChannelValuesTransmitter>(channel)->GetValues(range.start, range.count, eNoType,
                                                                           &read, values.data()),
                      range.values);
            if (range.values == S_OK && range.count > 0) {
                EXPECT_EQ(read, range.count);
                // Each accepted range that is not empty ends at index 1, where both channels have
                // 0.5.
                EXPECT_EQ(values[read - 1], 0.5);
            }
        }
        std::array<std::uint16_t, 2> flags{};
        EXPECT_EQ(Query<CChannelIntern>(stored.Get())->GetFlags(range.start, range.count, flags.data()),
                  range.storedFlags);
    }
    // The size needed would be the index plus 1, which does not fit into 64 bits.
    EXPECT_EQ(stored->put_Values(UINT64_MAX, Variant(1.0)), E_OUTOFMEMORY);
    EXPECT_EQ(stored->put_ReservedSize(0x80000000), E_OUTOFMEMORY);
}

TEST_F(TransmitterTest, ScalesLongRangesAndStopsWhereTheValuesEnd) {
    constexpr std::uint64_t kStart = 7;
    constexpr std::uint64_t kLeft = 200'000;
    const auto channel = MakeCom<CountingChannel>(kStart + kLeft);
    channel->put_Factor(-2);
    // A value becomes offset plus factor times raw value: the first one read is 0.5 - 2 * 7 =
    // -13.5.
    channel->put_Offset(0.5);

    // One element more than can be delivered, to show a write past the end.
    std::vector<double> values(kLeft + 1, 42);
    std::uint64_t read = 0;
    // A count whose low 32 bits are small.
    ASSERT_EQ(channel->GetChannelIntern()->GetValuesAsDouble(kStart, (1ULL << 32) + 3, &read, values.data()),
              S_OK);
    ASSERT_EQ(read, kLeft);
    for (std::uint64_t i = 0; i < kLeft; ++i)
        ASSERT_EQ(values[i], 0.5 - 2.0 * static_cast<double>(kStart + i)) << i;
    EXPECT_EQ(values.back(), 42);

    Variant value;
    EXPECT_EQ(channel->get_Values(0, value.Put()), E_INVALIDARG) << "nobody wrote its flag";
}

TEST_F(TransmitterTest, OnlyStoredNumbersAreScaled) {
    const auto number = AddChannel(L"number");
    const auto intern = Query<CChannelIntern>(number.Get());
    // Negative zero equals 0, so it counts as no offset.
    number->put_Offset(-0.0);
    EXPECT_FALSE(intern->IsScaled());
    // NaN compares unequal to everything, also to the neutral factor 1.
    number->put_Factor(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(intern->IsScaled());

    ComPtr<IImplicitChannelImpl> implicit;
    m_channels->AddImplicitChannel(L"implicit", Variant(5), Variant(1), eI16, 9, implicit.Put());
    implicit->put_Factor(2);
    double value = 0;
    std::uint64_t read = 0;
    EXPECT_EQ(Query<CChannelIntern>(implicit.Get())->GetValuesAsDouble(0, 1, &read, &value), S_OK);
    // A factor of 2 would give 10; the parameters of an implicit channel are delivered as they
    // are.
    EXPECT_EQ(value, 5);

    for (const enumDataType type : {eString, eTime}) {
        const auto channel = AddChannel(L"other", type);
        channel->put_Factor(2);
        EXPECT_FALSE(Query<CChannelIntern>(channel.Get())->IsScaled());
        // Text and time have no reading as double, so even an empty range is refused.
        EXPECT_EQ(Query<CChannelIntern>(channel.Get())->GetValuesAsDouble(0, 0, &read, &value), E_NOTIMPL);
    }
}

TEST_F(TransmitterTest, SharesTheChannelsIdentityAndCount) {
    const auto transmitter = Query<IChannelValuesTransmitter>(AddChannel(L"a").Get());
    // The reference from AddChannel has ended and the collection drops its own here, so the
    // transmitter alone keeps the channel.
    m_channels->RemoveAll();
    EXPECT_EQ(NameOf(Query<IChannelImpl>(transmitter.Get())), L"a");
    // COM objects usually answer IUnknown, but these channels refuse it, so do not rely on it for
    // comparing identity.
    EXPECT_FALSE(Query<IUnknown>(transmitter.Get()));
    EXPECT_FALSE(Query<IQARElementImpl>(transmitter.Get()));
    EXPECT_FALSE(Query<IImplicitChannelImpl>(transmitter.Get()));
}

TEST_F(TransmitterTest, NotANumberIsNoInteger) {
    const auto channel = AddChannel(L"a", eI64);
    EXPECT_EQ(channel->put_Values(0, Variant(std::nan(""))), E_UNEXPECTED);
    Variant value;
    // After the refused write index 0 can be read, but it holds no value and answers null.
    EXPECT_EQ(channel->get_Values(0, value.Put()), S_OK);
    EXPECT_EQ(value.vt, VT_NULL);
}

}  // namespace
}  // namespace qo::qar::liroImpl
