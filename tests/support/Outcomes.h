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
                           const RunOptions& options = {}) {
    std::string script = setup + "\nOn Error Resume Next\n";
    for (const Outcome& outcome : outcomes)
        script += outcome.statement + "\nIf Err.Number <> 0 Then NoteError\nNote \"next\"\n";

    auto outcome = outcomes.begin();
    std::string noted;
    for (const std::string& note : ScriptRun(script, options).Notes()) {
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

// The errors that many members raise.

inline const std::string kBadByteOrder =
    "230: You can set the ByteOrder property for a file object only to either eBigEndian or eLittleEndian.";
inline const std::string kUnknownError = "250: Unknown error.";

inline std::string BadValue(const std::string& value, const std::string& property) {
    return "208: The value " + value + " is outside the valid range of arguments for the property " +
           property + ".";
}

inline std::string BadIndex(const std::string& index) {
    return "211: The index " + index + " is outside the range for the property Values.";
}

inline std::string BadArgument(const std::string& value, const std::string& argument,
                               const std::string& method) {
    return "213: The value " + value + " is not a valid value for the argument " + argument +
           " of the method " + method + ".";
}

inline std::string NoSuchItem(const std::string& index) {
    return "215: The index " + index + " does not correspond to an element of the collection.";
}

inline std::string MustBe(const std::string& argument, const std::string& method, const std::string& type) {
    return "222: The argument " + argument + " of the method " + method + " must be a " + type + ".";
}

inline std::string NotBefore(const std::string& function, const std::string& version) {
    return "259: The function " + function + " is not available until the QAR version " + version + ".";
}

}  // namespace liro::test
