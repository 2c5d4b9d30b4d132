#include "script/engine/ScriptText.h"

#include <climits>
#include <cstring>
#include <cwchar>
#include <new>
#include <string_view>
#include <utility>

namespace qo::script {
namespace {

constexpr std::string_view kByteOrderMark = "\xFF\xFE";

std::wstring DecodeUtf16(std::string_view bytes) {
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    return text;
}

std::wstring DecodeAnsi(std::string_view bytes) {
    std::wstring text(bytes.size(), L'\0');
    const int size = static_cast<int>(bytes.size());
    text.resize(MultiByteToWideChar(CP_THREAD_ACP, 0, bytes.data(), size, text.data(), size));
    return text;
}

}  // namespace

FileHandle OpenScriptFile(const std::wstring& path) {
    return FileHandle(
        NullIfInvalid(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
}

std::optional<ScriptText> ReadScriptText(HANDLE file) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size))
        return std::nullopt;
    // More than a BSTR can hold.
    if (size.QuadPart > INT_MAX)
        throw std::bad_alloc();
    std::string bytes(size.LowPart, '\0');
    DWORD count = 0;
    if (!ReadFile(file, bytes.data(), size.LowPart, &count, nullptr) || count != bytes.size())
        return std::nullopt;

    const std::string_view content = bytes;
    const bool isUtf16 = content.starts_with(kByteOrderMark);
    std::wstring text = isUtf16 ? DecodeUtf16(content.substr(kByteOrderMark.size()))
                                : DecodeAnsi(content.substr(0, content.find('\0')));
    text.resize(std::wcslen(text.c_str()));
    return ScriptText{std::move(text), isUtf16, content.size()};
}

}  // namespace qo::script
