#include "base/BinaryFile.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <utility>

#include "base/Exceptions.h"
#include "base/SafeInteger.h"

namespace qo::pkl::osdep {
namespace {

constexpr char kSource[] = "BinaryFile";

}  // namespace

void BinaryFile::Open(const StringBase& path, std::uint32_t mode) {
    if (IsOpen())
        Raise<PosixError>(kSource, 87);

    const auto flagFor = [mode](std::uint32_t bit, int flag) { return (mode & bit) != 0 ? flag : 0; };
    const int flags = _O_BINARY | flagFor(ModeWrite, _O_WRONLY) | flagFor(ModeReadWrite, _O_RDWR) |
                      flagFor(ModeTruncate, _O_TRUNC) | flagFor(ModeCreate, _O_CREAT);
    m_descriptor = _wopen(path.CStr(), flags, _S_IREAD | _S_IWRITE);
    if (!IsOpen())
        Raise<PosixError>(kSource, 129);
}

void BinaryFile::Close() noexcept {
    if (IsOpen())
        _close(std::exchange(m_descriptor, kClosed));
}

std::int32_t BinaryFile::Read(void* buffer, std::uint64_t count) {
    return IsOpen() ? _read(m_descriptor, buffer, NumericCast<std::uint32_t>(count)) : -1;
}

std::int32_t BinaryFile::Write(const void* buffer, std::uint64_t count) {
    return IsOpen() ? _write(m_descriptor, buffer, NumericCast<std::uint32_t>(count)) : -1;
}

std::int32_t BinaryFile::Seek(std::int32_t offset, int origin) noexcept {
    return IsOpen() ? _lseek(m_descriptor, offset, origin) : -1;
}

void BinaryFile::Commit() {
    if (IsOpen() && _commit(m_descriptor) != 0)
        Raise<PosixError>(kSource, 227);
}

void BinaryFile::SetSize(std::int32_t length) {
    if (IsOpen() && _chsize(m_descriptor, length) != 0)
        Raise<PosixError>(kSource, 272);
}

}  // namespace qo::pkl::osdep
