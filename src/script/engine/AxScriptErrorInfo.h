#pragma once

#include <string>

#include "script/engine/ActiveScripting.h"

namespace qo::script {

// One script error as the engine reported it. What the engine does not tell is 0 or empty.
struct AxSCRIPTERRORINFO {
    AxSCRIPTERRORINFO() = default;
    AxSCRIPTERRORINFO(IActiveScriptError& source, bool whileParsing);

    bool isSyntaxError = false;
    DWORD sourceContext = 0;
    ULONG line = 0;      // Counted from 0.
    LONG character = 0;  // Counted from 0.
    std::wstring sourceLine;
    std::wstring description;
    IActiveScriptError* error = nullptr;  // Valid while the engine's report lasts.
};

}  // namespace qo::script
