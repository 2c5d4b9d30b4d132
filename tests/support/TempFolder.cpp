/*
 * Gives tests a scratch folder on disk and byte-exact file helpers. The folder lives as long as
 * its TempFolder object, so paths handed out by the write methods go stale once that is destroyed.
 * Failed writes and reads throw, while a failed cleanup is reported as a test failure.
 */
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "base/WinApi.h"

#include <winioctl.h>

namespace liro::test {

TempFolder::TempFolder() {
    std::random_device random;
    // create_directory returns false for a name already taken, so another number is drawn; other
    // errors throw.
    do {
        m_path = std::filesystem::temp_directory_path() / ("liro-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(m_path));
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
    // What a test still holds open stays behind in the user's temporary folder, run after run.
    if (error)
        ADD_FAILURE() << "can't delete " << m_path.string() << ": " << error.message();
}

std::wstring TempFolder::PathOf(std::wstring_view name) const {
    return (m_path / name).wstring();
}

std::wstring TempFolder::Write(std::wstring_view name, std::string_view bytes) const {
    const std::filesystem::path path = m_path / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    // Flushing first brings out errors of buffered bytes, which the stream's destructor would
    // swallow.
    if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush())
        throw std::runtime_error("can't write " + path.string());
    return path.wstring();
}

std::wstring TempFolder::WriteSparse(std::wstring_view name, std::uint64_t position,
                                     std::string_view bytes) const {
    std::wstring path = PathOf(name);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD done = 0;
    // Must precede the write, or the gap could take up disk space. The result is ignored because
    // the contents are the same either way.
    DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &done, nullptr);
    // Position 10 with 3 bytes gives a file of 13, the first 10 reading as zeros.
    const bool written =
        SetFilePointerEx(file, {.QuadPart = static_cast<LONGLONG>(position)}, nullptr, FILE_BEGIN) &&
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
    CloseHandle(file);
    if (!written)
        throw std::runtime_error("can't write " + (m_path / name).string());
    return path;
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("can't read " + path.string());
    return {std::istreambuf_iterator<char>(file), {}};
}

std::string Utf16Bytes(std::wstring_view text) {
    // A wchar_t is two little-endian bytes on Windows, so "A" becomes FF FE 41 00.
    return "\xFF\xFE" +
           std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

}  // namespace liro::test
