#pragma once

#include <cstdint>

#include "base/StringBase.h"

namespace qo::util::file {

enum class tStatus : std::int32_t {
    OutOfMemory = -1,
    TypeMismatch = -2,
    ChannelDeleted = -3,
    OpenFailed = -4,
    ResizeFailed = -5,
    UnknownDataType = -6,
    ForeignChannel = -7,
    InvalidArgument = -8,
    WriteProtected = -12,
    ReadFailed = -14,
    WriteFailed = -15,
    FileOperationFailed = -16,
    AccessDenied = -17,
    BadPosition = -18,  // the file pointer cannot be moved, or two byte ranges overlap
    InvalidEncoding = -19,
    FormatMissing = -20,
    InvalidState = -21,
    NotImplemented = -3000,
};

// Every failure of the file library. Lack of memory may also arrive as std::bad_alloc.
class Exception {
public:
    Exception(tStatus code, const StringBase& message) : m_message(message), m_code(code) {}
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;
    virtual ~Exception() = default;

    // The file ended before the bytes that were asked for.
    static Exception EndOfData() {
        Exception error(tStatus::ReadFailed, L"Not enough bytes read from file!");
        error.m_endOfData = true;
        return error;
    }

    tStatus Code() const noexcept { return m_code; }
    const StringBase& Message() const noexcept { return m_message; }

    // Tells a file that is too short from a read that the system failed; both have the code ReadFailed.
    bool IsEndOfData() const noexcept { return m_endOfData; }

private:
    StringBase m_message;
    tStatus m_code;
    bool m_endOfData = false;
};

}  // namespace qo::util::file
