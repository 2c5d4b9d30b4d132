#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace liro::test {

// A new, empty folder that is deleted with all that it holds.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& Path() const { return m_path; }

    // The full path of `name` in the folder, whether or not it exists.
    std::wstring PathOf(std::wstring_view name) const;

    // Writes the bytes as they are, making any folders on the way, and returns the file's full path.
    std::wstring Write(std::wstring_view name, std::string_view bytes) const;
    // The same behind a hole of `position` bytes, which takes no room on the disk.
    std::wstring WriteSparse(std::wstring_view name, std::uint64_t position, std::string_view bytes) const;

private:
    std::filesystem::path m_path;
};

std::string ReadFileBytes(const std::filesystem::path& path);

// The text as UTF-16 LE behind a byte-order mark.
std::string Utf16Bytes(std::wstring_view text);

}  // namespace liro::test
