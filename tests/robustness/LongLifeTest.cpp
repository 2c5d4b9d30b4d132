#include <gtest/gtest.h>

#include <future>
#include <iostream>

#include "host/Host.h"
#include "host/PluginLibrary.h"
#include "robustness/Inventory.h"
#include "robustness/Medley.h"

namespace liro::test {
namespace {

// Good loads, and loads that fail at each stage.
class Loads {
public:
    // Seven good loads and seven failing ones.
    void RunRound() const {
        for (const std::wstring& script : m_badScripts) {
            RunGood();
            EXPECT_TRUE(m_medley.Load(script).Error()) << script;
        }
        RunGood();
        EXPECT_TRUE(ScriptRun(HostTexts{L"<no definition", L""}).Error());
        EXPECT_TRUE(m_medley.IsReleased());
    }

private:
    void RunGood() const { m_medley.ExpectRight(m_medley.Load().Tree()); }

    std::wstring FailsMidway(std::wstring_view name, const std::string& statement) const {
        return m_medley.Folder().Write(name, R"(Dim kept
            Sub ReadStore(File)
            Set kept = File.GetStringBlock().Channels.Add("a", eI32)
            Root.ChannelGroups.Add("g").Channels.AddDirectAccessChannel kept
            n = kept.Size
            )" + statement + "\nEnd Sub");
    }

    Medley m_medley{100, 8};
    std::vector<std::wstring> m_badScripts{
        m_medley.Folder().PathOf(L"missing.vbs"),
        m_medley.Folder().Write(L"empty.vbs", ""),
        FailsMidway(L"syntax.vbs", "If"),
        FailsMidway(L"raises.vbs", "RaiseError \"no\""),
        FailsMidway(L"index.vbs", "n = kept.Values(0)"),
        FailsMidway(L"store.vbs", "OpenStore \"missing\", \"StandIn\""),
    };
};

// Wine's engine never frees the texts of an error that it reports, nor what it had parsed before a syntax
// error.
constexpr int kBlocksThatTheEngineLosesInARound = 10;
constexpr int kBytesThatTheEngineLosesInARound = 3000;
// The system's caches hold now more, now less.
constexpr int kBytesOfNoise = 200'000;

void ExpectLevel(int firstRounds, int rounds, const auto& round) {
    const auto run = [&](int count) {
        for (int i = 0; i < count && !testing::Test::HasFailure(); ++i)
            round();
        return Inventory::Take();
    };
    const Inventory before = run(firstRounds);
    const Inventory after = run(rounds);
    std::cout << "handles " << before.handles << " to " << after.handles << ", thread slots "
              << before.threadSlots << " to " << after.threadSlots << ", heap blocks " << before.heapBlocks
              << " to " << after.heapBlocks << ", heap bytes " << before.heapBytes << " to "
              << after.heapBytes << '\n';
    // Below one more for each round.
    EXPECT_LT(after.handles - before.handles, rounds / 2);
    EXPECT_LT(after.threadSlots - before.threadSlots, rounds / 2);
    EXPECT_LT(after.heapBlocks - before.heapBlocks, rounds * (kBlocksThatTheEngineLosesInARound + 1));
    EXPECT_LT(after.heapBytes - before.heapBytes, rounds * kBytesThatTheEngineLosesInARound + kBytesOfNoise);
}

TEST(ManyLoads, LeaveHandlesAndHeapLevel) {
    const standin::PluginLibrary staysLoaded;
    const Loads loads;
    ExpectLevel(10, 62, [&] { loads.RunRound(); });
}

TEST(Unloading, TakesTheLibraryAndAllThatItHeldOutOfTheProcess) {
    // A host keeps its core library.
    const qo::ModuleHandle core(LoadLibraryW((standin::ProgramFolder() + L"qarex.dll").c_str()));
    const ULONG references = standin::Host::Instance().References();
    const Loads loads;
    ExpectLevel(5, 20, [&] {
        std::optional<standin::PluginLibrary> library(std::in_place);
        loads.RunRound();
        // One thread that has met an error ends before the library does, and one after it.
        const auto fail = [] { EXPECT_TRUE(ScriptRun(HostTexts{L"<", L""}).Error()); };
        std::async(std::launch::async, fail).get();
        std::async(std::launch::async, [&] {
            fail();
            library.reset();
        }).get();
        EXPECT_EQ(GetModuleHandleW(L"LiroPlugin.dll"), nullptr);
    });
    EXPECT_EQ(standin::Host::Instance().References(), references);
}

TEST(TwoThreads, GetTheirOwnValues) {
    const auto work = [](int base) {
        const Medley medley(base, 1000);
        for (int i = 0; i < 40; ++i)
            medley.ExpectRight(medley.Load().Tree({.window = 600}));
    };
    // Its watch over the host's blocks spans all others.
    const ScriptRun staysLoaded("");
    auto other = std::async(std::launch::async, work, 100);
    work(500'000);
    other.get();
}

TEST(TwoThreads, MayLoadPullAndReleaseOneSourceInTurn) {
    const Medley medley(100, 1000);
    ScriptRun run = std::async(std::launch::async, [&] { return medley.Load(); }).get();
    medley.ExpectRight(run.Tree());
    std::async(std::launch::async, [&] { run.Close(); }).get();
    EXPECT_TRUE(medley.IsReleased());
}

}  // namespace
}  // namespace liro::test
