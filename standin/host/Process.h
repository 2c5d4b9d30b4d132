#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace liro::standin {

// The most memory that this process has had resident.
std::size_t PeakBytes();

// Lets a console stop (Ctrl-C) end this process at once with STATUS_CONTROL_C_EXIT, as Windows ends a console
// program that has no handler of its own. Wine's own handler ends it with 0, which a caller takes for
// success.
void EndOnConsoleStop();

struct ProcessResult {
    unsigned long exitCode = 0;
    std::string output;
    std::string errors;
};

// Runs a program to its end. No argument may hold a double quote or end in a backslash.
// Throws std::system_error.
ProcessResult RunProgram(const std::wstring& path, const std::vector<std::wstring>& arguments);

}  // namespace liro::standin
