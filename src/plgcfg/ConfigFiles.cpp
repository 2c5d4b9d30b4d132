#include "plgcfg/ConfigFiles.h"

#include <string_view>
#include <utility>

#include "base/SplitPath.h"
#include "base/UniqueHandle.h"
#include "plgcfg/Attempt.h"

namespace PlgCfg {
namespace {

constexpr std::string_view kUtf16Mark = "\xFF\xFE";
constexpr wchar_t kTempFilePrefix[] = L"KRO";

bool WriteWholeFile(const StringBase& path, std::string_view bytes, DWORD disposition, DWORD attributes) {
    qo::FileHandle file(qo::NullIfInvalid(
        CreateFileW(path.CStr(), GENERIC_WRITE, 0, nullptr, disposition, attributes, nullptr)));
    if (!file)
        return false;
    DWORD written = 0;
    if (WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size())
        return true;
    file.reset();
    DeleteFileW(path.CStr());
    return false;
}

void Store(StringBase& part, StringBase* out) {
    if (out)
        *out = std::move(part);
}

}  // namespace

StringBase GetHostExeFolder() {
    wchar_t buffer[MAX_PATH];
    const std::wstring_view path(buffer, GetModuleFileNameW(nullptr, buffer, MAX_PATH));
    return StringBase(path.substr(0, path.rfind(L'\\') + 1));
}

void SplitPathParts(const StringBase& path, StringBase* drive, StringBase* folder, StringBase* name,
                    StringBase* extension) {
    auto parts = qo::qar::com::SplitPath(path);
    Store(parts.drive, drive);
    Store(parts.folder, folder);
    Store(parts.name, name);
    Store(parts.extension, extension);
}

bool CreateUnicodeIniFile(const StringBase& path) {
    return WriteWholeFile(path, kUtf16Mark, CREATE_NEW, FILE_ATTRIBUTE_NORMAL);
}

bool WriteResourceToFile(const StringBase& module, std::int32_t id, const StringBase& type,
                         const StringBase& path) {
    const qo::ModuleHandle library(LoadLibraryExW(module.CStr(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (!library || !std::in_range<WORD>(id))
        return false;
    const HRSRC resource = FindResourceW(library.get(), MAKEINTRESOURCEW(id), type.CStr());
    if (!resource)
        return false;
    const DWORD size = SizeofResource(library.get(), resource);
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(library.get(), resource)));
    return bytes && size != 0 && WriteWholeFile(path, {bytes, size}, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY);
}

StringBase WriteResourceToTempFile(const StringBase& module, std::int32_t id, const StringBase& type) {
    wchar_t folder[MAX_PATH];
    wchar_t name[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH || !GetTempFileNameW(folder, kTempFilePrefix, 0, name))
        return StringBase::WithoutBlock();
    StringBase path = TextOrEmpty([&] { return StringBase(name); });
    if (!path.IsEmpty() && WriteResourceToFile(module, id, type, path))
        return path;
    // Choosing the name has made an empty file.
    DeleteFileW(name);
    return StringBase::WithoutBlock();
}

}  // namespace PlgCfg
