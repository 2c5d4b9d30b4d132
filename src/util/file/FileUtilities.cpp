#include "util/file/FileUtilities.h"

#include <optional>

#include "base/DirectoryIterator.h"
#include "base/SplitPath.h"
#include "base/UniqueHandle.h"

namespace qo::util::file {
namespace {

constexpr wchar_t kByteOrderMark = 0xFEFF;

std::optional<FILETIME> LastWriteTime(const StringBase& path) {
    WIN32_FIND_DATAW found;
    const FindHandle search(NullIfInvalid(FindFirstFileW(path.CStr(), &found)));
    return search ? std::optional(found.ftLastWriteTime) : std::nullopt;
}

}  // namespace

bool HasUtf16ByteOrderMark(IFileIO& io) {
    wchar_t first = 0;
    return io.ReadSomeAt(0, sizeof first, &first) == sizeof first && first == kByteOrderMark;
}

bool HasUtf16ByteOrderMark(const StringBase& path) {
    return HasUtf16ByteOrderMark(*OpenFileIO(path, true));
}

void WriteUtf16ByteOrderMark(IFileIO& io) {
    io.WriteAt(0, sizeof kByteOrderMark, &kByteOrderMark);
}

std::uint64_t GetFileSize(const StringBase& path) {
    return OpenFileIO(path, true)->GetSize();
}

bool IsReadOnlyFile(const StringBase& path) {
    const DWORD attributes = GetFileAttributesW(path.CStr());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

bool IsFileOlder(const StringBase& a, const StringBase& b) {
    const auto timeOfA = LastWriteTime(a);
    const auto timeOfB = LastWriteTime(b);
    return !timeOfA || (timeOfB && CompareFileTime(&*timeOfA, &*timeOfB) < 0);
}

void DeleteFilesByBaseName(const StringBase& path) {
    const qar::com::PathParts parts = qar::com::SplitPath(path);
    for (const StringBase& match :
         pkl::osdep::DirectoryIterator::List(parts.DriveAndFolder() + parts.name + L".*"))
        DeleteFileW(match.CStr());
}

StringBase GetWin32ErrorText(std::uint32_t error) {
    wchar_t* message = nullptr;
    FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM, nullptr,
        error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    const UniqueHandle<HLOCAL, LocalFree> owner(message);
    std::wstring_view text = message ? message : L"";
    if (text.ends_with(L"\r\n"))
        text.remove_suffix(2);
    return StringBase(text);
}

}  // namespace qo::util::file
