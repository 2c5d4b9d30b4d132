#pragma once

#include "base/StringBase.h"

namespace DataCache {

// Below HKEY_LOCAL_MACHINE.
inline constexpr wchar_t kHostKeyPath[] = L"Software\\Quorvant\\Common\\QAR";

// The path with a closing backslash, unless it is empty.
StringBase AsFolder(StringBase path);

// A folder of the host's installation with its closing backslash; empty when the registry has none.
StringBase ReadQarDirectory(const wchar_t* valueName);
StringBase GetQarDir();
StringBase GetBinDir();
StringBase GetConfigDir();
StringBase GetConfigDirEx();
StringBase GetPluginDir();
StringBase GetPluginDirEx();

// The ProductVersion text of a module's first translation; empty when it has none.
StringBase GetFileProductVersion(const wchar_t* path);

}  // namespace DataCache
