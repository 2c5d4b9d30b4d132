#pragma once

#include <cstdint>

#include "base/StringBase.h"

// Finding and making the files of the configuration. A file that cannot be written whole is not left behind.
namespace PlgCfg {

// The folder of the running program with its closing backslash; empty when it cannot be had.
StringBase GetHostExeFolder();

// Any of the pointers may be null.
void SplitPathParts(const StringBase& path, StringBase* drive, StringBase* folder, StringBase* name,
                    StringBase* extension);

// Makes a file of a byte-order mark alone, which the profile functions then go on writing in UTF-16.
bool CreateUnicodeIniFile(const StringBase& path);

// Replaces a file at `path`. None of the module's code runs.
bool WriteResourceToFile(const StringBase& module, std::int32_t id, const StringBase& type,
                         const StringBase& path);

// Answers the path of a new file, which the caller deletes; empty on failure.
StringBase WriteResourceToTempFile(const StringBase& module, std::int32_t id, const StringBase& type);

}  // namespace PlgCfg
