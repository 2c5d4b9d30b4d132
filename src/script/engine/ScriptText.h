#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "base/UniqueHandle.h"

namespace qo::script {

// The content of a script file, up to its first NUL. A file is UTF-16 behind a byte-order mark, and otherwise
// in the thread's ANSI code page.
struct ScriptText {
    std::wstring text;
    bool isUtf16 = false;
    std::size_t fileSize = 0;
};

// Null when the file cannot be opened for reading.
FileHandle OpenScriptFile(const std::wstring& path);

// Nothing when the file cannot be read whole. Throws std::bad_alloc.
std::optional<ScriptText> ReadScriptText(HANDLE file);

}  // namespace qo::script
