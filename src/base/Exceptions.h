#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace qo::pkl::exception {

// The root of the base library's failures. Lack of memory is not among them: that is std::bad_alloc.
class Exception : public std::exception {
public:
    const char* what() const noexcept override { return "unspecified exception"; }
    virtual std::uint32_t Code() const noexcept { return 0xFFFFFFFF; }

    // The stamp identifies the throw site by a static name and a fixed number; null and 0 without one.
    const char* File() const noexcept { return m_file; }
    std::uint32_t Line() const noexcept { return m_line; }
    void SetFile(const char* file) noexcept { m_file = file; }
    void SetLine(std::uint32_t line) noexcept { m_line = line; }

    template <class Error>
    static Error AtSource(Error error, const char* file, std::uint32_t line) {
        error.SetFile(file);
        error.SetLine(line);
        return error;
    }

private:
    std::uint32_t m_line = 0;
    const char* m_file = nullptr;
};

// A string literal as a template argument.
template <std::size_t kSize>
struct FixedText {
    constexpr FixedText(const char (&text)[kSize]) { std::copy_n(text, kSize, characters); }
    char characters[kSize]{};
};

// A kind of failure that says no more than its code and its text.
template <std::uint32_t kCode, FixedText kText>
class Failure : public Exception {
public:
    const char* what() const noexcept override { return kText.characters; }
    std::uint32_t Code() const noexcept override { return kCode; }
};

// A kind of failure whose text goes on with a colon and a detail.
template <class Kind>
class Detailed : public Kind {
public:
    explicit Detailed(std::string_view detail) : m_message(Kind::what()) {
        m_message.append(": ").append(detail);
    }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

using OutOfRange = Failure<0x8ABC7007, "Out of range">;
using OutOfRange2 = Detailed<OutOfRange>;
using BoundExceeded = Failure<0x8ABC7007, "A request was made that would exceed the bounds">;
using BoundExceeded2 = Detailed<BoundExceeded>;
using ObjectAlreadyExists = Failure<0x8ABC7009, "Object already exists">;
using NonexistentException = Failure<0x8ABC700A, "The object does not exist">;
using InvalidOperation = Failure<0x8ABC700E, "Invalid operation">;
using InvalidArgument = Failure<0x8ABC700F, "Invalid argument(s)">;
using FileWriteFailed = Failure<0x8ABC7011, "Write file operation failed">;
using FileReadFailed = Failure<0x8ABC7012, "Read file operation failed">;
using DeserializationError = Failure<0x8ABC7014, "Failed to deserialize">;
using BufferOverflow = Failure<0x8ABC7017, "Buffer overflowed">;
using FileAlreadyExists = Failure<0x8ABC701B, "File already exists">;
using InvalidLocale = Failure<0x8ABC7024, "Invalid locale">;
using InvalidSequence = Failure<0x8ABC7030, "Invalid UTF8 encoding sequence">;

// Names the path that could not be made or removed.
class AccessDenied : public Detailed<Failure<0x8ABC7019, "Access denied">> {
public:
    explicit AccessDenied(std::wstring_view path);
};

}  // namespace qo::pkl::exception

namespace qo::pkl::osdep {

// A failure of the operating system or the C runtime. Code answers a portable code, OSErrorCode the raw one.
class OSException : public exception::Exception {
public:
    OSException();
    OSException(std::string_view message, std::uint32_t error) : m_message(message), m_error(error) {}

    const char* what() const noexcept override { return m_message.c_str(); }
    std::uint32_t Code() const noexcept override;
    virtual std::uint32_t OSErrorCode() const noexcept { return m_error; }

    // Takes the system's text for the error as the message, if there is one.
    void LoadSystemMessage();

private:
    std::string m_message;
    std::uint32_t m_error;
};

// A Win32 error; by default the thread's last, so make it directly after the call that failed.
class WinError : public OSException {
public:
    WinError();
    explicit WinError(std::uint32_t error);
    WinError(std::string_view message, std::uint32_t error) : OSException(message, error) {}

    std::uint32_t Code() const noexcept override;
};

// An errno value; by default the thread's current one.
class PosixError : public OSException {
public:
    PosixError();
    PosixError(std::string_view message, std::uint32_t error) : OSException(message, error) {}

    std::uint32_t Code() const noexcept override;

private:
    explicit PosixError(int error);
};

}  // namespace qo::pkl::osdep

namespace qo::pkl {

// Throws an `Error` made from the arguments and stamped.
template <class Error, class... Arguments>
[[noreturn]] void Raise(const char* source, std::uint32_t line, Arguments&&... arguments) {
    // Made first: the throw allocates, which may change the thread's last error.
    Error error(std::forward<Arguments>(arguments)...);
    throw Error::AtSource(std::move(error), source, line);
}

}  // namespace qo::pkl
