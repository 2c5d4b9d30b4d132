// bench.exe [WORD]: measures the cases whose title holds the word, with data files in the current folder.
// Every measurement runs in a process of its own, so that none inherits another's memory.

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "bench/Cases.h"
#include "host/HostRegistry.h"
#include "host/Process.h"

namespace liro::bench {
namespace {

// Odd, so that after sorting the middle entry, index 3 of 0 to 6, is a true measurement.
constexpr std::size_t kRounds = 7;
constexpr double kMegabyte = 1e6;
constexpr double kMemoryLimit = 256 * kMegabyte;

struct Measurement {
    double seconds = 0;
    double peakBytes = 0;
};

// Starts this program again with the side and the index, which the child's main takes as words[1]
// and words[2]. The index must be the position in AllCases, as the child builds that list anew.
Measurement MeasureApart(std::size_t index, const wchar_t* side) {
    const standin::ProcessResult result =
        standin::RunProgram(standin::ProgramFolder() + L"bench.exe", {side, std::to_wstring(index)});
    // The child puts its error text on stderr and ends with 1; the exception then ends the whole
    // run.
    if (result.exitCode != 0)
        throw std::runtime_error(result.errors);
    std::size_t blank = 0;
    // The child prints seconds and bytes, such as 0.512000 31457280. The first stod stops at the
    // blank, index 8, and the second skips it.
    return {std::stod(result.output, &blank), std::stod(result.output.substr(blank))};
}

double Median(std::array<double, kRounds> values) {
    std::ranges::sort(values);
    return values[kRounds / 2];
}

// Prints the case's row, and answers whether it kept its limits.
bool Measure(const Case& measured, std::size_t index) {
    // Made before the first round, so writing the files is not measured.
    measured.plugin.file.Make();
    measured.reference.file.Make();
    std::array<double, kRounds> plugin, reference;
    double peak = 0;
    // The sides take turns, so a gradual change in the machine's speed touches both medians.
    for (std::size_t round = 0; round < kRounds; ++round) {
        const Measurement measurement = MeasureApart(index, L"--plugin");
        plugin[round] = measurement.seconds;
        peak = std::max(peak, measurement.peakBytes);
        reference[round] = MeasureApart(index, L"--reference").seconds;
    }
    const double ratio = Median(plugin) / Median(reference);
    // A ratio equal to its limit passes, a peak equal to its limit does not. The reference's
    // memory is not judged.
    const bool met = ratio <= measured.limit && peak < kMemoryLimit;
    std::printf("| %-62s | %7.3f | %10.3f | %5.2f | %5.1f | %7.0f | %-6s |\n", measured.title.c_str(),
                Median(plugin), Median(reference), ratio, measured.limit, peak / kMegabyte,
                met ? "met" : "MISSED");
    std::fflush(stdout);
    return met;
}

bool MeasureAll(const std::vector<Case>& cases, std::string_view word) {
    std::printf("| %-62s | Liro, s | against, s | ratio | limit | peak MB | result |\n", "case / reference");
    std::printf("|%s|--------:|-----------:|------:|------:|--------:|--------|\n",
                std::string(64, '-').c_str());
    bool met = true;
    for (std::size_t index = 0; index < cases.size(); ++index) {
        // An empty word matches every title. Measure stands before the && so that cases after a
        // miss are still run.
        if (cases[index].title.find(word) != std::string::npos)
            met = Measure(cases[index], index) && met;
    }
    return met;
}

}  // namespace
}  // namespace liro::bench

int main(int count, char** words) try {
    using namespace liro::bench;
    liro::standin::EndOnConsoleStop();
    // Lines end in LF alone: the table is read on Linux.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const std::vector<Case> cases = AllCases();
    // No word or one word measures cases; --plugin 3 instead runs one side of case 3 in this
    // process.
    if (count < 3)
        return MeasureAll(cases, count == 2 ? words[1] : "") ? 0 : 1;
    const Case& measured = cases.at(std::stoul(words[2]));
    const double seconds =
        (words[1] == std::string_view("--plugin") ? measured.plugin : measured.reference).run();
    // The peak is read after the run, so it includes it.
    std::printf("%f %zu\n", seconds, liro::standin::PeakBytes());
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
