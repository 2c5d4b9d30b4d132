/*
 * Fails each allocation in turn while a channel tree is built and read, and checks that the
 * failure is reported once and that no block is left over. BuildAndRead does the work and counts
 * refusals. The test repeats it with a new plugin, letting one more allocation through each round,
 * until a round meets no failure.
 */
#include <array>

#include <gtest/gtest.h>

#include "FailingAllocation.h"
#include "base/Variant.h"
#include "liroImpl/model/IChannelValuesTransmitter.h"
#include "liroImpl/model/LiroPluginImpl.h"
#include "liroImpl/model/PluginVersion.h"

namespace qo::qar::liroImpl {
namespace {

// Builds a tree with channels of each kind and reads it. A step that runs out of memory is taken again, so
// the result is right only if that step changed nothing. Answers how many did.
int BuildAndRead(ILiroPluginImpl& plugin) {
    int refusals = 0;
    const auto step = [&](auto operation) {
        HRESULT result = operation();
        if (result == E_OUTOFMEMORY) {
            ++refusals;
            result = operation();
        }
        // In a lambda this leaves only the lambda, so the steps after a failed one still run.
        ASSERT_EQ(result, S_OK);
    };

    ComPtr<IRootImpl> root;
    ComPtr<IChannelGroupCollectionImpl> groups;
    ComPtr<IChannelGroupImpl> group;
    ComPtr<IChannelCollectionImpl> channels;
    step([&] { return plugin.get_Root(root.Put()); });
    step([&] { return root->get_ChannelGroups(groups.Put()); });
    step([&] { return groups->AddChannelGroup(L"the only group", group.Put()); });
    step([&] { return group->get_Channels(channels.Put()); });

    ComPtr<IChannelImpl> stored;
    ComPtr<IImplicitChannelImpl> implicit;
    step([&] { return channels->Add(L"stored values", eI32, stored.Put()); });
    step([&] { return stored->put_Values(0, Variant(3)); });
    // Skips index 1, which stays without a value: 3, none, 4.
    step([&] { return stored->put_Values(2, Variant(4)); });
    step([&] { return channels->AddImplicitChannel(L"", Variant(5), Variant(1), eR64, 9, implicit.Put()); });

    ComPtr<IPropertyCollectionImpl> properties;
    ComPtr<IPropertyImpl> property;
    step([&] { return stored->get_Properties(properties.Put()); });
    step([&] { return properties->AddText(L"unit_string", L"V", property.Put()); });
    step([&] { return properties->AddText(L"serial number", L"7", property.Put()); });

    ComPtr<IChannelProcessorImpl> addition;
    ComPtr<IProcessedChannelImpl> sum;
    ComPtr<IProcessedChannelCollectionImpl> inputs;
    step([&] { return plugin.get_AddProcessor(addition.Put()); });
    step([&] { return channels->AddProcessedChannel(L"sum", eR64, addition.Get(), sum.Put()); });
    step([&] { return sum->get_Channels(inputs.Put()); });
    step([&] { return inputs->Add(stored.Get()); });
    step([&] { return inputs->Add(implicit.Get()); });

    std::array<double, 3> values{};
    std::uint64_t read = 0;
    const auto transmitter = Query<IChannelValuesTransmitter>(sum.Get());
    step([&] { return transmitter->GetValues(0, values.size(), eR64, &read, values.data()); });
    // The implicit channel delivers its two parameters, 5 and 1, not a computed series. So the
    // sums are 3 + 5, then 1 alone and 4 alone, since a missing value adds nothing.
    EXPECT_EQ(values, (std::array{3.0 + 5, 1.0, 4.0}));

    std::array<std::uint32_t, 3> counts{};
    groups->Count(&counts[0]);
    channels->Count(&counts[1]);
    properties->Count(&counts[2]);
    // The 26 properties are 25 built-in ones and "serial number"; unit_string is among the
    // built-in ones. An entry left by a refused step would raise one of these counts.
    EXPECT_EQ(counts, (std::array{1U, 3U, 26U}));
    return refusals;
}

ComPtr<LiroPluginImpl> MakePlugin() {
    auto plugin = MakeCom<LiroPluginImpl>(L"", L"");
    plugin->SetVersion(kVersion1_7);
    return plugin;
}

TEST(OutOfMemory, EachFailedAllocationIsReportedAndLeavesNothingBehind) {
    // The first run makes the tables that all trees share.
    ASSERT_EQ(BuildAndRead(*MakePlugin()), 0);
    // Taken after the first run, so that the shared tables belong to the baseline.
    const std::size_t blocks = FailingAllocation::LiveBlocks();
    for (std::size_t successes = 0;; ++successes) {
        // Made before the guard, so its own allocations are not among those that fail.
        auto plugin = MakePlugin();
        const FailingAllocation failure(successes);
        const int refusals = BuildAndRead(*plugin);
        ASSERT_EQ(refusals, failure.HasFailed() ? 1 : 0) << successes;
        // The tree must be gone before the blocks are counted.
        plugin.Reset();
        ASSERT_EQ(FailingAllocation::LiveBlocks(), blocks) << successes;
        if (refusals == 0)
            break;
    }
}

}  // namespace
}  // namespace qo::qar::liroImpl
