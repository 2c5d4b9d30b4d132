#pragma once

#include <string>
#include <string_view>

#include "base/WinApi.h"

// A plug-in's script and configuration files may be named without a folder. They then lie in its companion
// folder, "Korviles\NAME" in the host's extended plug-in folder.
namespace qo::qar::liroImpl {

struct FolderAndFile {
    std::wstring folder;  // Drive and directory, with the last separator.
    std::wstring file;
};

struct CompanionFolder {
    std::wstring path;  // Empty when the plug-in can have none.
    bool existed = false;
};

struct ResolvedPluginFile {
    std::wstring path;    // Empty when the file cannot be placed.
    bool placed = false;  // There is a folder for it.
    bool exists = false;  // It is there, and is no directory.
};

// False when the name holds a character that a plug-in's name must not have.
bool IsValidFileName(std::wstring_view name);

FolderAndFile SplitFolderAndFile(std::wstring_view path);

// In a read-only plug-in folder nothing is created, and the companion folder counts as existing.
CompanionFolder GetCompanionFolder(std::wstring_view pluginName, bool create);

// A path with a folder stays as it is; a bare name is put into the companion folder, which every call
// creates when it is missing. A path that holds a NUL has no place.
ResolvedPluginFile ResolvePluginFilePath(std::wstring_view pluginName, std::wstring_view filePath);

// Moves the companion folder along when a plug-in changes its name and one of its two script paths is a bare
// name. E_ACCESSDENIED when the new name has a folder already.
HRESULT RenameCompanionFolder(std::wstring_view oldName, std::wstring_view newName, std::wstring_view oldPath,
                              std::wstring_view newPath);

}  // namespace qo::qar::liroImpl
