/*
 * Finds where a plug-in's files lie on disk. A path with a folder is taken as given, while a bare
 * file name belongs in the plug-in's companion folder, below "Korviles" in the plug-in directory.
 * Resolving a file may create that folder; renaming looks up both folders without creating them
 * and then moves the old one.
 */
#include "liroImpl/model/PluginFolders.h"

#include "base/Path.h"
#include "base/SplitPath.h"
#include "datacache/InstallationPaths.h"

namespace qo::qar::liroImpl {
namespace {

using pkl::osdep::path::PathExists;

bool HasAttribute(const std::wstring& path, DWORD attribute) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would
    // seem to have the attribute.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & attribute) != 0;
}

// Another load may be making the same folder at this moment, so its being there counts, not who made it.
bool FindOrCreate(const std::wstring& folder, bool create) {
    return PathExists(folder.c_str()) ||
           (create && (CreateDirectoryW(folder.c_str(), nullptr) || PathExists(folder.c_str())));
}

// The name comes from a definition, and must not lead out of "Korviles".
bool IsFolderName(std::wstring_view name) {
    // "." and ".." contain no separator, so they need tests of their own.
    return name.find_first_of(L"\\/:") == std::wstring_view::npos && name != L"." && name != L"..";
}

std::wstring WithoutLastBackslash(std::wstring folder) {
    if (folder.ends_with(L'\\'))
        folder.pop_back();
    return folder;
}

}  // namespace

bool IsValidFileName(std::wstring_view name) {
    // The dot is refused too, so "setup.ini" fails, while an empty name passes.
    return name.find_first_of(L";=+<>|\"[]\\/'.*?&%$~^():") == std::wstring_view::npos;
}

FolderAndFile SplitFolderAndFile(std::wstring_view path) {
    const com::PathParts parts = com::SplitPath(path);
    return {parts.DriveAndFolder().CStr(), parts.NameAndExtension().CStr()};
}

CompanionFolder GetCompanionFolder(std::wstring_view pluginName, bool create) {
    const std::wstring base = WithoutLastBackslash(DataCache::GetPluginDirEx().CStr());
    if (!IsFolderName(pluginName) || !HasAttribute(base, FILE_ATTRIBUTE_DIRECTORY))
        return {};
    const std::wstring parent = base + L"\\Korviles";
    const std::wstring folder = parent + L'\\' + std::wstring(pluginName);
    // Nothing is created below a read-only base. The folder is reported as existing without a look
    // at the disk, which makes a rename end in E_ACCESSDENIED.
    if (HasAttribute(base, FILE_ATTRIBUTE_READONLY))
        return {folder, true};
    // CreateDirectoryW makes one level at a time, so the parent comes first.
    if (!FindOrCreate(parent, create))
        return {};
    const bool existed = FindOrCreate(folder, create);
    // A missing folder that was not to be created still gives its path, which the rename uses as
    // its target. An empty path means that creating it failed.
    return {existed || !create ? folder : L"", existed};
}

ResolvedPluginFile ResolvePluginFilePath(std::wstring_view pluginName, std::wstring_view filePath) {
    if (pkl::osdep::path::IsCutByNul(filePath))
        return {};
    const FolderAndFile parts = SplitFolderAndFile(filePath);
    const std::wstring folder = WithoutLastBackslash(parts.folder);
    const CompanionFolder companion = GetCompanionFolder(pluginName, true);

    ResolvedPluginFile file;
    // `placed` speaks of the folder and `exists` of the file, so a file yet to be written can be
    // placed without existing. For plug-in "Abc", "map.ini" ends up in "Korviles\Abc", while
    // "D:\cfg\map.ini" stays as it is if "D:\cfg" is there.
    file.placed = folder.empty() ? !companion.path.empty() : PathExists(folder.c_str());
    if (file.placed) {
        file.path = folder.empty() ? companion.path + L'\\' + parts.file : std::wstring(filePath);
        file.exists = PathExists(file.path.c_str()) && !HasAttribute(file.path, FILE_ATTRIBUTE_DIRECTORY);
    }
    return file;
}

HRESULT RenameCompanionFolder(std::wstring_view oldName, std::wstring_view newName, std::wstring_view oldPath,
                              std::wstring_view newPath) {
    const bool usesCompanion =
        SplitFolderAndFile(oldPath).folder.empty() || SplitFolderAndFile(newPath).folder.empty();
    // Names that differ in case alone lead to the same folder, which would otherwise be found as
    // its own occupied target below.
    if (!usesCompanion || pkl::EqualsNoCase(oldName, newName))
        return S_OK;
    const CompanionFolder from = GetCompanionFolder(oldName, false);
    if (!from.existed)
        return S_OK;
    const CompanionFolder to = GetCompanionFolder(newName, false);
    // An existing target is neither merged nor overwritten.
    if (to.existed)
        return E_ACCESSDENIED;
    return !to.path.empty() && MoveFileW(from.path.c_str(), to.path.c_str()) ? S_OK : E_FAIL;
}

}  // namespace qo::qar::liroImpl
