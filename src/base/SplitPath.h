#pragma once

#include <string_view>

#include "base/StringBase.h"

namespace qo::qar::com {

// Joined in this order, the parts give the path back. A missing part is empty.
struct PathParts {
    StringBase drive;      // C:
    StringBase folder;     // \data\ or /data/
    StringBase name;       // run1
    StringBase extension;  // .csv

    StringBase DriveAndFolder() const { return drive + folder; }
    StringBase NameAndExtension() const { return name + extension; }
};

// Works on the text alone. A colon behind the last separator belongs to the file's name.
PathParts SplitPath(std::wstring_view path);

// True when the path has a drive, a folder and an extension. All four parts are set in any case.
bool SplitPath(std::wstring_view path, StringBase& drive, StringBase& folder, StringBase& name,
               StringBase& extension);

// The folder with its drive, and the name with its extension. Either pointer may be null.
void SplitFolderAndFileName(std::wstring_view path, StringBase* folder, StringBase* fileName);

}  // namespace qo::qar::com
