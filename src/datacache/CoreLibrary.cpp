#include "datacache/CoreLibrary.h"

#include <array>
#include <string>
#include <utility>

#include "base/CriticalSection.h"
#include "base/FindExport.h"
#include "base/Path.h"
#include "base/StringTokenizer.h"
#include "base/UniqueHandle.h"
#include "datacache/InstallationPaths.h"
#include "hostapi/QarException.h"

namespace qo::qar {
namespace {

constexpr wchar_t kLibraryName[] = L"qarex.dll";

struct EntryPoints {
    CoreLifeFunction* init = nullptr;
    CoreLifeFunction* cleanup = nullptr;
    GetEnvironmentFunction* getEnvironment = nullptr;
    CoreCreateFunction* createContainer = nullptr;
    CoreCreateFunction* createInstList = nullptr;
};

struct CoreLibrary {
    pkl::osdep::CriticalSection section;
    std::uint32_t users = 0;
    ModuleHandle module;
    EntryPoints entries;  // all of them with a module, none without
};

CoreLibrary& Core() noexcept {
    static CoreLibrary core;
    return core;
}

ModuleHandle LoadFrom(const StringBase& path) noexcept {
    return ModuleHandle(LoadLibraryExW(path.CStr(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

// The usual search without the current folder, which is often that of the data and so anybody's to write.
ModuleHandle SearchLibrary() {
    ModuleHandle module(LoadLibraryExW(kLibraryName, nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS));
    std::wstring folders(GetEnvironmentVariableW(L"PATH", nullptr, 0), L'\0');
    GetEnvironmentVariableW(L"PATH", folders.data(), static_cast<DWORD>(folders.size()));
    StringTokenizer tokens(folders.c_str());
    while (!module) {
        const auto* folder = tokens.NextToken(L";", L";");
        if (!folder)
            break;
        if (pkl::osdep::path::IsAbsolute(*folder))
            module = LoadFrom(pkl::osdep::path::Combine(*folder, kLibraryName));
    }
    return module;
}

template <class Function>
bool Resolve(HMODULE module, const char* name, Function*& function) noexcept {
    function = FindExport<Function*>(module, name);
    return function != nullptr;
}

bool ResolveAll(HMODULE module, EntryPoints& entries) noexcept {
    return Resolve(module, "Init", entries.init) && Resolve(module, "Cleanup", entries.cleanup) &&
           Resolve(module, "qarGetEnvironment", entries.getEnvironment) &&
           Resolve(module, "qarCreateContainer", entries.createContainer) &&
           Resolve(module, "qarCreateInstList", entries.createInstList);
}

bool LoadQarEx(CoreLibrary& core) {
    if (core.users == 0) {
        const StringBase path = GetQarExPath();
        ModuleHandle module = path == kLibraryName ? SearchLibrary() : LoadFrom(path);
        if (EntryPoints entries; module && ResolveAll(module.get(), entries)) {
            core.module = std::move(module);
            core.entries = entries;
        }
    }
    ++core.users;
    return core.module != nullptr;
}

void ReleaseQarEx(CoreLibrary& core) noexcept {
    if (--core.users > 0)
        return;
    core.entries = {};
    core.module.reset();
}

// Runs `call(function, &error)` with one of the entry points.
template <class Function, class Call>
auto CallCore(Function* EntryPoints::*entry, Call call) {
    Function* const function = [entry] {
        const CriticalSectionLock lock(Core().section);
        return Core().entries.*entry;
    }();
    if (!function)
        throw Exception(L"qar not correctly initialized", Exception::kNotInitialized);
    std::int32_t error = 0;
    const auto result = call(function, &error);
    if (error != 0)
        throw Exception({}, error);
    return result;
}

}  // namespace

bool StartQarEx() {
    CoreLibrary& core = Core();
    const CriticalSectionLock lock(core.section);
    if (!LoadQarEx(core))
        return false;
    try {
        core.entries.init();
    } catch (...) {
        // The library stays loaded, since what it threw may need its code.
        --core.users;
        throw;
    }
    return true;
}

void StopQarEx() noexcept {
    CoreLibrary& core = Core();
    const CriticalSectionLock lock(core.section);
    if (core.users == 0)
        return;
    try {
        if (core.module)
            core.entries.cleanup();
    } catch (...) {
        // Destructors call this, and could do nothing about it.
    }
    ReleaseQarEx(core);
}

IEnvironment* QarGetEnvironment(std::int32_t version, const StringBase* text, std::int32_t client) {
    return CallCore(&EntryPoints::getEnvironment, [&](auto function, std::int32_t* error) {
        return function(version, text, client, error);
    });
}

void* QarCreateContainer(void*, void* first, void* second, void* third) {
    return CallCore(&EntryPoints::createContainer, [&](auto function, std::int32_t* error) {
        return function(error, first, second, third);
    });
}

void* QarCreateInstList(void*, void* first, void* second, void* third) {
    return CallCore(&EntryPoints::createInstList, [&](auto function, std::int32_t* error) {
        return function(error, first, second, third);
    });
}

StringBase ReadRegistryString(const wchar_t* keyPath, const wchar_t* valueName) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return {};
    const KeyHandle key(opened);
    std::array<wchar_t, 2000> text{};
    DWORD size = sizeof(text);
    if (RegQueryValueExW(key.get(), valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()),
                         &size) != ERROR_SUCCESS)
        return {};
    text.back() = L'\0';
    return DataCache::AsFolder(text.data());
}

StringBase GetQarExPath() {
    return ReadRegistryString(DataCache::kHostKeyPath, L"binDir") + kLibraryName;
}

}  // namespace qo::qar
