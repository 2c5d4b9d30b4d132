#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bench/DataFile.h"

namespace liro::bench {

// One measurement on one file. `run` returns the seconds taken, and throws when a result is wrong.
struct Job {
    DataFile file;
    std::function<double()> run;
};

// A job of the plug-in's, and the most that it may take as a multiple of a reference job.
struct Case {
    std::string title;
    double limit;
    Job plugin;
    Job reference;
};

std::vector<Case> AllCases();

}  // namespace liro::bench
