#pragma once

#include <string>

namespace liro::bench {

// Runs the script's ReadStore in the VBScript engine without the plug-in: the global names and the argument
// are one object whose members do nothing. What is left is the engine's own cost. Returns the seconds taken.
double TimeIdleScript(const std::string& script);

}  // namespace liro::bench
