/*
 * Makes one system operation fail in each load, first the first, then the second and so on, until
 * a load gets by with fewer operations than that. Reads, host allocations, the DLL's memory and
 * scratch file writes each have a test. In all of them a failure may surface as an error once, but
 * a repeated question must bring the right values, and closing the run must let go of the files.
 * The failures are set up anew for each turn, while the intact tree is loaded once beforehand.
 */
#include <gtest/gtest.h>

#include <iostream>

#include "host/Host.h"
#include "host/Walk.h"
#include "robustness/Medley.h"
#include "support/ImportRoute.h"
#include "support/ReadFailure.h"
#include "support/ScratchFolder.h"
#include "util/file/SpillBuffer.h"
#include "util/file/csv/ICsvChannels.h"

namespace liro::test {
namespace {

using qo::util::file::kCacheMemoryBudget;
using qo::util::file::kCellMemoryBudget;
using standin::DataSource;
using standin::Host;
using standin::Instance;

// Calls `run(n)` for n = 1, 2 and so on, while it answers that the n-th operation took place and failed.
void ForEachFailure(int atLeast, const auto& run) {
    const standin::PluginLibrary staysLoaded;
    int n = 1;
    // The turn that answers false had no n-th operation, so n - 1 failures took place. An
    // `atLeast` of 10 therefore asks for ten failures or more, which shows that the operations
    // were really intercepted.
    for (; !testing::Test::HasFailure(); ++n) {
        SCOPED_TRACE("failure " + std::to_string(n));
        if (!run(n))
            break;
    }
    std::cout << n - 1 << " failures\n";
    EXPECT_GT(n, atLeast);
}

// Only one operation fails, so the second answer must be a good one.
auto AskingTwice(const auto& question) {
    // A second error is not caught, and so fails the test. Exceptions of another type pass through
    // at once.
    try {
        return question();
    } catch (const PluginError&) {
        return question();
    }
}

// The tree of a load in which nothing fails.
standin::Tree IntactTree(const Medley& medley) {
    standin::Tree tree = medley.Load().Tree();
    medley.ExpectRight(tree);
    return tree;
}

void ExpectSameChannels(DataSource& source, const standin::Tree& intact,
                        std::uint32_t window = standin::kWindow) {
    const auto channels = AskingTwice([&] { return AllChannels(source); });
    // Both lists are walked in step below, so the counts must agree first.
    ASSERT_EQ(channels.size(), Medley::kChannelCount);
    auto channel = channels.begin();
    for (const standin::Channel& expected : intact.groups.at(0).channels) {
        const auto read = [&] { return ReadChannel(source, *channel, {.window = window}); };
        EXPECT_TRUE(AskingTwice(read) == expected) << expected.name;
        ++channel;
    }
}

TEST(FailingReads, EndInAnErrorOrTheRightValues) {
    const Medley medley(100, 3000);
    const standin::Tree intact = IntactTree(medley);
    for (const bool patient : {false, true}) {
        ForEachFailure(10, [&](int n) {
            const ReadFailure failure(medley.DataPath(), n);
            ScriptRun run = patient ? medley.Load(medley.PatientScript()) : medley.Load();
            // Has to be noted before any values are pulled, as pulling reads the file too and may
            // bring on the failure later. Only a failure within the script can make the load fail,
            // and the patient script survives even that.
            const bool failedInScript = failure.Happened();
            EXPECT_EQ(run.Error().has_value(), failedInScript && !patient);
            if (!run.Error())
                ExpectSameChannels(run.Source(), intact, 1200);
            run.Close();
            EXPECT_TRUE(medley.IsReleased());
            // The patient turns end once n exceeds the reads of the load. The plain ones go on
            // through the reads that pulling the channels causes.
            return patient ? failedInScript : failure.Happened();
        });
    }
}

TEST(FailingAllocations, EndInAnErrorOrTheRightValues) {
    const Medley medley(100, 8);
    const standin::Tree intact = IntactTree(medley);
    Host& host = Host::Instance();
    ForEachFailure(100, [&](int n) {
        // The host's count runs on across turns. If it stands at 500 and n is 3, the failing
        // allocation is number 503, and a turn that ends at 502 never reached it.
        const std::int64_t failing = host.Allocations() + n;
        host.FailAllocation(n);
        ScriptRun run = medley.Load();
        if (!run.Error())
            ExpectSameChannels(run.Source(), intact);
        run.Close();
        host.FailAllocation(0);
        EXPECT_TRUE(medley.IsReleased());
        return host.Allocations() >= failing;
    });
}

// Refuses the DLL's n-th request for memory of its own, from either heap.
class MemoryFailure {
public:
    // Set in the body, when the library and both routes are already in place, so that requests
    // made while they are set up don't count.
    explicit MemoryFailure(int nth) { requestsLeft = nth; }
    static bool Happened() { return requestsLeft <= 0; }

private:
    // With 3 to start from, two requests are granted at 2 and 1, the third is refused at 0, and
    // those after it pass with negative counts.
    static bool Grants() { return --requestsLeft != 0; }
    static void* Allocate(std::size_t size) { return Grants() ? std::malloc(size) : nullptr; }
    static void* WINAPI Reallocate(void* block, SIZE_T size) {
        return Grants() ? CoTaskMemRealloc(block, size) : nullptr;
    }

    // Static because the replacements are plain functions without an object. Only one
    // `MemoryFailure` may therefore exist at a time.
    static inline int requestsLeft = 0;
    // The library comes before the routes, so it is destroyed after them and its module is still
    // there when they go.
    standin::PluginLibrary m_library;
    ImportRoute m_objects{m_library.Module(), "malloc", Allocate};
    ImportRoute m_texts{m_library.Module(), "CoTaskMemRealloc", Reallocate};
};

TEST(FailingMemory, EndsInAnErrorOrTheRightValues) {
    constexpr std::uint32_t kOutOfMemory = 81;
    const Medley medley(100, 4);
    // What the DLL makes only once is made by the intact load, so that all runs count alike.
    const standin::PluginLibrary library;
    const standin::Tree intact = IntactTree(medley);
    ForEachFailure(100, [&](int n) {
        const MemoryFailure failure(n);
        try {
            ScriptRun run = medley.Load();
            if (!run.Error())
                ExpectSameChannels(run.Source(), intact);
        } catch (const PluginError& error) {
            // Lack of memory may also be thrown instead of being kept in the run, but then only
            // with this code. By the check below, the run has been destroyed in either case.
            EXPECT_EQ(error.code, kOutOfMemory) << error.what();
        }
        EXPECT_TRUE(medley.IsReleased());
        return MemoryFailure::Happened();
    });
}

// Fails the DLL's n-th write, all of which go to scratch files. An even one gets half of its bytes out first.
class WriteFailure {
public:
    explicit WriteFailure(int nth) {
        writes = 0;
        failing = nth;
    }
    static bool Happened() { return writes >= failing; }

private:
    static BOOL WINAPI Write(HANDLE file, const void* data, DWORD count, DWORD* done,
                             OVERLAPPED* overlapped) {
        if (++writes != failing)
            return WriteFile(file, data, count, done, overlapped);
        // The fourth write, say, reports success with half the count, which a caller notices only
        // by looking at `done`. The third returns FALSE with a full disk as the reason.
        if (writes % 2 == 0)
            return WriteFile(file, data, count / 2, done, overlapped);
        SetLastError(ERROR_DISK_FULL);
        return FALSE;
    }

    static inline int writes = 0;
    static inline int failing = 0;
    standin::PluginLibrary m_library;
    ImportRoute m_route{m_library.Module(), "WriteFile", Write};
};

// This is a number of bytes beyond the budget, which the tests divide by the bytes that a row
// takes up.
constexpr std::size_t kFewPages = 1'200'000;

// A block's cache turns to a scratch file behind its budget, so the tables need just a few pages more.
// Line i holds the digit i modulo 7, and then `tail`.
void ExpectScratchFailuresAreSurvived(const std::string& script, std::size_t rows, const std::string& tail) {
    constexpr int kPeriod = 7;
    std::string table;
    // Row 9 holds the digit 2. Rows that come from the wrong place show unless they are off by a
    // multiple of seven.
    for (std::size_t row = 0; row < rows; ++row)
        table.append(1, static_cast<char>('0' + row % kPeriod)).append(tail) += '\n';
    const TempFolder folder;
    const RunOptions options{.dataPath = folder.Write(L"data", table)};

    const ScratchFolder scratch;
    // Asking for two failures makes sure that both kinds occur, the refused write and the half
    // one.
    ForEachFailure(2, [&](int n) {
        {
            const WriteFailure failure(n);
            ScriptRun run(script + "\nRoot.ChannelGroups.Add(\"g\").Channels.AddDirectAccessChannel c",
                          options);
            const Instance channel = AllChannels(run.Source()).at(0);
            // Takes the one error that the failed write may cause. The pull below is not repeated,
            // so it must succeed at the first attempt.
            AskingTwice([&] { return RowsOf(run.Source(), channel); });
            std::size_t row = 0;
            int wrong = 0;
            PullValues(run.Source(), channel, {}, [&](const DataCache::ToValuesDa& values, auto) {
                for (const std::int32_t value : values.Elements<std::int32_t>())
                    wrong += value != static_cast<int>(row++ % kPeriod);
            });
            EXPECT_EQ(row, rows);
            EXPECT_EQ(wrong, 0);
        }
        // The run is closed with the block above, and only then must its scratch files be gone.
        EXPECT_EQ(scratch.FileCount(), 0);
        return WriteFailure::Happened();
    });
}

TEST(FailingWrites, OfCellsEndInAnErrorOrTheRightValues) {
    // Digit, point, 97 zeros and line feed make 100 bytes for each row, hence the division by 100.
    // The value is still the bare digit.
    ExpectScratchFailuresAreSurvived(R"(Set c = File.GetStringBlock().Channels.Add("a", eI32))",
                                     (kCellMemoryBudget + kFewPages) / 100, '.' + std::string(97, '0'));
}

TEST(FailingWrites, OfLineStartsEndInAnErrorOrTheRightValues) {
    // Here the lines are as short as can be and their starts fill the cache, at eight bytes each.
    // The excess of 1,200,000 bytes is thus 150,000 rows.
    ExpectScratchFailuresAreSurvived(R"(Set c = File.GetFixedWidthBlock().Channels.Add("a", eI32)
        c.Formatter.CharacterCount = 1)",
                                     (kCacheMemoryBudget + kFewPages) / sizeof(std::uint64_t), "");
}

}  // namespace
}  // namespace liro::test
