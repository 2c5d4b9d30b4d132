#pragma once

#include <string_view>

#include "base/StringBase.h"
#include "base/WinApi.h"  // so that the names below are never taken for the system's macros

// Only the backslash separates here. Failures are the exceptions of Exceptions.h; an operation on a tree
// stops at the first one and leaves what it has done.
namespace qo::pkl::osdep::path {

// Begins with two backslashes, or with one or two letters, a colon and a backslash.
bool IsAbsolute(std::wstring_view path);
bool IsAbsolute(std::string_view path);

// An absolute `name` wins. Dots are not resolved.
StringBase Combine(std::wstring_view folder, std::wstring_view name);
NarrowString Combine(std::string_view folder, std::string_view name);

// Throws InvalidArgument for the empty path.
void EnsureTrailingSeparator(StringBase& path);

// What follows the last backslash; empty for a bare drive.
StringBase GetFileName(std::wstring_view path);

// What precedes the last run of backslashes. A root is its own parent and keeps its backslash.
StringBase GetParent(std::wstring_view path);

// Resolves "." and "..". Empty when the path is relative, climbs above its root or holds "...".
StringBase Normalize(std::wstring_view path);

// Windows reads a path only up to its first NUL, and would take one that holds a NUL for another file.
constexpr bool IsCutByNul(std::wstring_view path) noexcept {
    return path.find(L'\0') != std::wstring_view::npos;
}

// Whether a folder's name must not end with the character.
constexpr bool IsForbiddenLastChar(wchar_t character) noexcept {
    return character == L'.';
}

StringBase GetCurrentDirectory();
// Answers the folder that was current before.
StringBase SetCurrentDirectory(const StringBase& folder);
StringBase MakeAbsolute(std::wstring_view path);

bool IsDirectory(const StringBase& path);
bool IsDirectory(const char* path);
// False for a relative path.
bool DirectoryExists(const StringBase& path);
// A file or a folder. A relative path is taken from the current folder.
bool PathExists(const StringBase& path);

// Makes one folder, whose parent must exist.
void CreateDirectory(const StringBase& folder);

// All of the following refuse a relative path.

bool FileExists(const StringBase& path);
void DeleteFile(const StringBase& path);
// Replaces a file at the destination.
void Move(const StringBase& source, const StringBase& destination);
// Refuses to copy a file onto itself.
void CopyFile(const StringBase& source, const StringBase& destination, bool overwrite);

// Makes the missing folders up to the last backslash; what follows it is taken for a file's name.
void CreateDirectories(const StringBase& path);
void RemoveDirectory(const StringBase& folder);
// A junction or link is removed itself; what it leads to stays.
void RemoveDirectoryTree(const StringBase& folder);
// A missing destination is made as by CreateDirectories. Refuses to copy a folder into itself.
void CopyDirectoryTree(const StringBase& source, const StringBase& destination);

}  // namespace qo::pkl::osdep::path
