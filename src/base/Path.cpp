// The operations of Path.h that ask or change the file system.
#include "base/Path.h"

#include <direct.h>

#include <cerrno>
#include <optional>
#include <tuple>
#include <vector>

#include "base/BinaryFile.h"
#include "base/DirectoryIterator.h"
#include "base/Exceptions.h"
#include "base/UniqueHandle.h"

namespace qo::pkl::osdep::path {
namespace {

constexpr char kSource[] = "path";
constexpr std::size_t kCopyBlockSize = std::size_t{64} * 1024;

void RequireAbsolute(const StringBase& path, std::uint32_t line) {
    if (!IsAbsolute(path))
        Raise<exception::InvalidArgument>(kSource, line);
}

void RequireDirectory(const StringBase& path, std::uint32_t line) {
    if (!DirectoryExists(path))
        Raise<exception::NonexistentException>(kSource, line);
}

bool HasAttribute(const StringBase& path, DWORD attribute) {
    const DWORD attributes = GetFileAttributesW(path.CStr());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & attribute) != 0;
}

// What tells a file or folder from all others, however its path is spelt. Some file systems have none.
std::optional<std::tuple<DWORD, DWORD, DWORD>> IdentityOf(const StringBase& path) {
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const FileHandle file(NullIfInvalid(CreateFileW(path.CStr(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file || !GetFileInformationByHandle(file.get(), &info) ||
        (info.nFileIndexHigh | info.nFileIndexLow) == 0)
        return std::nullopt;
    return std::tuple(info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow);
}

bool IsSame(const StringBase& a, const StringBase& b) {
    const auto identity = IdentityOf(a);
    return identity ? identity == IdentityOf(b) : CompareStringNoCaseOrdinal(a, b) == 0;
}

// The path as the system reads it, with dots and forward slashes resolved.
StringBase FullPath(const StringBase& path) {
    std::vector<wchar_t> buffer(GetFullPathNameW(path.CStr(), 0, nullptr, nullptr) + 1);
    if (!GetFullPathNameW(path.CStr(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr))
        return path;
    return buffer.data();
}

// Whether `path`, which need not exist, is the folder or lies below it.
bool IsWithin(const StringBase& path, const StringBase& folder) {
    for (StringBase level = FullPath(path); !IsSame(folder, level);) {
        StringBase parent = GetParent(level);
        if (parent == level)
            return false;
        level.Swap(parent);
    }
    return true;
}

std::vector<StringBase> EntriesOf(const StringBase& folder) {
    std::vector<StringBase> entries;
    for (const StringBase& entry : DirectoryIterator::List(Combine(folder, L"*"))) {
        if (const StringBase name = GetFileName(entry); name != L"." && name != L"..")
            entries.push_back(entry);
    }
    return entries;
}

}  // namespace

StringBase GetCurrentDirectory() {
    return FullPath(L".");
}

StringBase SetCurrentDirectory(const StringBase& folder) {
    StringBase previous = GetCurrentDirectory();
    if (!SetCurrentDirectoryW(folder.CStr()))
        Raise<WinError>(kSource, 178);
    return previous;
}

StringBase MakeAbsolute(std::wstring_view path) {
    return path == L"." ? GetCurrentDirectory() : Combine(GetCurrentDirectory(), path);
}

bool IsDirectory(const StringBase& path) {
    return HasAttribute(path, FILE_ATTRIBUTE_DIRECTORY);
}

bool IsDirectory(const char* path) {
    return IsDirectory(StringBase(path));
}

bool DirectoryExists(const StringBase& path) {
    return IsAbsolute(path) && IsDirectory(path);
}

bool PathExists(const StringBase& path) {
    return GetFileAttributesW(path.CStr()) != INVALID_FILE_ATTRIBUTES;
}

void CreateDirectory(const StringBase& folder) {
    if (_wmkdir(folder.CStr()) == 0)
        return;
    if (errno == EEXIST)
        Raise<exception::ObjectAlreadyExists>(kSource, 410);
    Raise<exception::AccessDenied>(kSource, errno == ENOENT ? 412 : 419, folder);
}

bool FileExists(const StringBase& path) {
    RequireAbsolute(path, 711);
    const DWORD attributes = GetFileAttributesW(path.CStr());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void DeleteFile(const StringBase& path) {
    RequireAbsolute(path, 752);
    if (!DeleteFileW(path.CStr()))
        Raise<WinError>(kSource, 756);
}

void Move(const StringBase& source, const StringBase& destination) {
    RequireAbsolute(source, 845);
    RequireAbsolute(destination, 845);
    if (!MoveFileExW(source.CStr(), destination.CStr(), MOVEFILE_REPLACE_EXISTING))
        Raise<WinError>(kSource, 849);
}

void CopyFile(const StringBase& source, const StringBase& destination, bool overwrite) {
    RequireAbsolute(source, 767);
    RequireAbsolute(destination, 767);
    if (FileExists(destination)) {
        if (!overwrite)
            Raise<exception::FileAlreadyExists>(kSource, 770);
        if (IsSame(source, destination))
            Raise<exception::InvalidArgument>(kSource, 767);
    }

    BinaryFile from(source, BinaryFile::ModeRead);
    BinaryFile to(destination, BinaryFile::ModeReadWrite | BinaryFile::ModeCreate |
                                   (overwrite ? BinaryFile::ModeTruncate : 0));
    std::vector<std::byte> block(kCopyBlockSize);
    while (const std::int32_t count = from.Read(block.data(), block.size())) {
        if (count < 0)
            Raise<exception::FileReadFailed>(kSource, 798);
        if (to.Write(block.data(), static_cast<std::uint64_t>(count)) != count)
            Raise<exception::FileWriteFailed>(kSource, 795);
    }
}

void CreateDirectories(const StringBase& path) {
    RequireAbsolute(path, 529);

    // The drive or the server is no level: neither can be made.
    const auto rootEnd = path.Find(L'\\', 2);
    if (rootEnd == StringBase::npos)
        Raise<exception::InvalidArgument>(kSource, 571);

    for (auto end = path.Find(L'\\', rootEnd + 1); end != StringBase::npos; end = path.Find(L'\\', end + 1)) {
        // Only the folders on the way are held to the rule, not the last one.
        if (IsForbiddenLastChar(path[end - 1]) && end != path.ReverseFind(L'\\'))
            Raise<exception::InvalidArgument>(kSource, 605);
        if (const StringBase level = path.Substring(0, end); !IsDirectory(level))
            CreateDirectory(level);
    }
}

void RemoveDirectory(const StringBase& folder) {
    RequireDirectory(folder, 668);
    if (!RemoveDirectoryW(folder.CStr()))
        Raise<exception::AccessDenied>(kSource, 437, folder);
}

void RemoveDirectoryTree(const StringBase& folder) {
    RequireDirectory(folder, 677);
    if (!HasAttribute(folder, FILE_ATTRIBUTE_REPARSE_POINT)) {
        for (const StringBase& entry : EntriesOf(folder)) {
            if (IsDirectory(entry))
                RemoveDirectoryTree(entry);
            else
                DeleteFile(entry);
        }
    }
    RemoveDirectory(folder);
}

void CopyDirectoryTree(const StringBase& source, const StringBase& destination) {
    RequireAbsolute(source, 805);
    RequireAbsolute(destination, 805);
    RequireDirectory(source, 808);
    if (IsWithin(destination, source))
        Raise<exception::InvalidArgument>(kSource, 805);

    if (!DirectoryExists(destination))
        CreateDirectories(destination);
    for (const StringBase& entry : EntriesOf(source)) {
        const StringBase target = Combine(destination, GetFileName(entry));
        if (IsDirectory(entry))
            CopyDirectoryTree(entry, target + L"\\");
        else
            CopyFile(entry, target, true);
    }
}

}  // namespace qo::pkl::osdep::path
