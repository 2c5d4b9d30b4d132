#include "base/SplitPath.h"

#include <algorithm>
#include <utility>

namespace qo::qar::com {

PathParts SplitPath(std::wstring_view path) {
    // One past a character that is missing is 0.
    const std::size_t colon = path.find(L':');
    const std::size_t separator = path.find_last_of(L"\\/");
    const std::size_t folderStart = colon < separator ? colon + 1 : 0;
    const std::size_t nameStart = std::max(folderStart, separator + 1);

    const std::wstring_view fileName = path.substr(nameStart);
    const std::size_t dot = std::min(fileName.rfind(L'.'), fileName.size());
    return {StringBase(path.substr(0, folderStart)),
            StringBase(path.substr(folderStart, nameStart - folderStart)),
            StringBase(fileName.substr(0, dot)), StringBase(fileName.substr(dot))};
}

bool SplitPath(std::wstring_view path, StringBase& drive, StringBase& folder, StringBase& name,
               StringBase& extension) {
    PathParts parts = SplitPath(path);
    drive = std::move(parts.drive);
    folder = std::move(parts.folder);
    name = std::move(parts.name);
    extension = std::move(parts.extension);
    return !drive.IsEmpty() && !folder.IsEmpty() && !extension.IsEmpty();
}

void SplitFolderAndFileName(std::wstring_view path, StringBase* folder, StringBase* fileName) {
    const PathParts parts = SplitPath(path);
    if (folder)
        *folder = parts.DriveAndFolder();
    if (fileName)
        *fileName = parts.NameAndExtension();
}

}  // namespace qo::qar::com
