#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScriptRun.h"

namespace liro::test {

// One line of script, and either what it notes or the error that it raises, as "NUMBER: DESCRIPTION".
struct Outcome {
    std::string statement;
    std::string expected;
};

// Runs the lines in order, in one script, after `setup`.
inline void ExpectOutcomes(const std::string& setup, const std::vector<Outcome>& outcomes,
                           const std::wstring& version = L"1.7") {
    std::string script = setup + "\nOn Error Resume Next\n";
    for (const Outcome& outcome : outcomes)
        script += outcome.statement + "\nIf Err.Number <> 0 Then NoteError\nNote \"next\"\n";

    auto outcome = outcomes.begin();
    std::string noted;
    for (const std::string& note : ScriptRun(script, {.version = version}).Notes()) {
        if (note != "next") {
            noted += note;
            continue;
        }
        EXPECT_EQ(noted, outcome->expected) << outcome->statement;
        noted.clear();
        ++outcome;
    }
    EXPECT_TRUE(outcome == outcomes.end());
}

}  // namespace liro::test
