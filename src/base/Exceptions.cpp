#include "base/Exceptions.h"

#include <cerrno>
#include <cstring>

#include "base/CodePage.h"
#include "base/UniqueHandle.h"
#include "base/WinApi.h"

namespace qo::pkl {

exception::AccessDenied::AccessDenied(std::wstring_view path) : Detailed(osdep::WideToAnsi(path)) {}

namespace osdep {
namespace {

constexpr std::string_view kUnknownError = "Unknown error";

enum PortableCode : std::uint32_t {
    kNoError = 0,
    kBadArgument = 1,
    kNoMemory = 2,
    kEndOfFile = 4,
    kNotFound = 7,
    kNotPermitted = 8,
    kDiskFull = 9,
    kTooManyFiles = 11,
    kBadFormat = 23,
    kNoDevice = 37,
    kOtherError = 42,
    kAccessDenied = 0x80070005,
    kBadChecksum = 0xFFFFFE04,
    kFileExists = 0xFFFFFF9E,
};

}  // namespace

OSException::OSException() : OSException(kUnknownError, 0) {}

std::uint32_t OSException::Code() const noexcept {
    return kOtherError;
}

void OSException::LoadSystemMessage() {
    constexpr DWORD kFlags =
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM;
    char* buffer = nullptr;
    if (!FormatMessageA(kFlags, nullptr, m_error, 0, reinterpret_cast<char*>(&buffer), 0, nullptr))
        return;
    const UniqueHandle<char*, LocalFree> owner(buffer);

    // The system's texts end in a full stop and a line break, which both go.
    const std::string_view text = buffer;
    const std::size_t lineEnd = text.find('\r');
    m_message = lineEnd == text.npos ? text : text.substr(0, std::max<std::size_t>(lineEnd, 1) - 1);
}

WinError::WinError() : WinError(GetLastError()) {}

WinError::WinError(std::uint32_t error) : OSException(kUnknownError, error) {
    LoadSystemMessage();
}

std::uint32_t WinError::Code() const noexcept {
    switch (OSErrorCode()) {
    case ERROR_SUCCESS:
        return kNoError;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return kNotFound;
    case ERROR_TOO_MANY_OPEN_FILES:
        return kTooManyFiles;
    case ERROR_ACCESS_DENIED:
        return kAccessDenied;
    case ERROR_INVALID_HANDLE:
    case ERROR_INVALID_PARAMETER:
        return kBadArgument;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return kNoMemory;
    case ERROR_BAD_FORMAT:
        return kBadFormat;
    case ERROR_CURRENT_DIRECTORY:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return kNotPermitted;
    case ERROR_BAD_UNIT:
        return kNoDevice;
    case ERROR_CRC:
        return kBadChecksum;
    case ERROR_HANDLE_EOF:
        return kEndOfFile;
    case ERROR_HANDLE_DISK_FULL:
        return kDiskFull;
    case ERROR_FILE_EXISTS:
        return kFileExists;
    default:
        return kOtherError;
    }
}

PosixError::PosixError() : PosixError(errno) {}

PosixError::PosixError(int error) : OSException(std::strerror(error), static_cast<std::uint32_t>(error)) {}

std::uint32_t PosixError::Code() const noexcept {
    if (OSErrorCode() == 0)
        return kNoError;
    return OSErrorCode() == ENOENT ? kNotFound : kOtherError;
}

}  // namespace osdep
}  // namespace qo::pkl
