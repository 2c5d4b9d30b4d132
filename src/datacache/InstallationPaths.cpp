#include "datacache/InstallationPaths.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "datacache/RegistryKey.h"

namespace DataCache {

StringBase AsFolder(StringBase path) {
    if (!path.IsEmpty() && !path.View().ends_with(L'\\'))
        path += L'\\';
    return path;
}

StringBase ReadQarDirectory(const wchar_t* valueName) {
    return AsFolder(RegistryKey(RegistryRoot::kLocalMachine, kHostKeyPath).ReadString(valueName));
}

StringBase GetQarDir() {
    return ReadQarDirectory(L"qarDir");
}

StringBase GetBinDir() {
    return ReadQarDirectory(L"binDir");
}

StringBase GetConfigDir() {
    return ReadQarDirectory(L"configDir");
}

StringBase GetConfigDirEx() {
    return ReadQarDirectory(L"configDirEx");
}

StringBase GetPluginDir() {
    return ReadQarDirectory(L"pluginDir");
}

StringBase GetPluginDirEx() {
    return ReadQarDirectory(L"pluginDirEx");
}

StringBase GetFileProductVersion(const wchar_t* path) {
    const DWORD size = GetFileVersionInfoSizeW(path, nullptr);
    std::vector<std::byte> resource(size);
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, resource.data()))
        return {};

    struct {
        WORD language;
        WORD codePage;
    } translation{};
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(resource.data(), L"\\VarFileInfo\\Translation", &value, &length) ||
        length < sizeof(translation))
        return {};
    std::memcpy(&translation, value, sizeof(translation));

    std::array<char, 64> query{};
    std::snprintf(query.data(), query.size(), "\\StringFileInfo\\%04x%04x\\ProductVersion",
                  translation.language, translation.codePage);
    if (!VerQueryValueW(resource.data(), StringBase(query.data()).CStr(), &value, &length) || length == 0)
        return {};
    return static_cast<const wchar_t*>(value);
}

}  // namespace DataCache
