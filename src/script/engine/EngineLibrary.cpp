#include "script/engine/EngineLibrary.h"

#include <utility>

#include "base/CriticalSection.h"
#include "base/Path.h"
#include "script/engine/ComServers.h"

namespace qo::script {
namespace {

constexpr IID kDebugManagerInterface = pkl::MakeGuid("{51973C2F-CB0C-11D0-B5C9-00A0244A0E7A}");

std::optional<LibraryInfo> Describe(std::wstring path) {
    if (path.empty())
        return std::nullopt;
    std::wstring version = GetFileVersions(path).value_or(FileVersions{}).product;
    CharLowerW(path.data());
    return LibraryInfo{std::move(version), std::move(path)};
}

bool ReadJitDebugSetting() {
    DWORD value = 0;
    DWORD bytes = sizeof value;
    return RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows Script\\Settings", L"JITDebug",
                        RRF_RT_DWORD, nullptr, &value, &bytes) == ERROR_SUCCESS &&
           value != 0;
}

}  // namespace

ComPtr<IActiveScript> CreateVBScriptEngineFromDll() {
    const std::wstring path = ChooseEngineLibrary(GetServerFolder(kCompanionClass));
    ComPtr<IActiveScript> engine;
    if (!CreateFromLibrary(kVBScriptClass, pkl::IidOf<IActiveScript>(), path, engine.PutVoid()))
        return nullptr;
    return engine;
}

std::int32_t GetVersionNumber(const std::wstring& path) {
    constexpr std::int32_t kMinorsPerMajor = 1000;
    const auto versions = GetFileVersions(path);
    const auto major = versions ? GetVersionField(versions->product, 0, L',') : std::nullopt;
    const auto minor = versions ? GetVersionField(versions->product, 1, L',') : std::nullopt;
    return major && minor ? *major * kMinorsPerMajor + *minor : -1;
}

std::wstring FindEngineLibrary(const std::wstring& folder) {
    if (std::wstring copy = folder + L"vbscript.dll"; !folder.empty() && GetVersionNumber(copy) >= 0)
        return copy;
    const std::wstring registered = GetServerPath(kVBScriptClass);
    return GetVersionNumber(registered) >= 0 ? registered : L"";
}

std::wstring ChooseEngineLibrary(const std::wstring& folder) {
    // A host may load two files on two threads.
    const CriticalSectionLock lock;
    static std::wstring chosen;
    if (chosen.empty())
        chosen = FindEngineLibrary(folder);
    return chosen;
}

std::optional<LibraryInfo> GetVBScriptLibraryInfo() {
    return Describe(ChooseEngineLibrary(GetServerFolder(kCompanionClass)));
}

bool GetJitDebugSetting(const IDebugPolicy* policy) {
    static const bool setting = policy && policy->AllowsDebugging() && ReadJitDebugSetting();
    return setting;
}

std::wstring GetDebugManagerPath() {
    const std::wstring path = GetServerPath(kDebugManagerClass);
    return pkl::osdep::path::PathExists(path.c_str()) ? path : L"";
}

std::optional<LibraryInfo> GetScriptDebuggerInfo(const IDebugPolicy* policy) {
    if (GetJitDebugSetting(policy))
        return std::nullopt;
    return Describe(GetDebugManagerPath());
}

ComPtr<IUnknown> CreateDebugManager() {
    ComPtr<IUnknown> manager;
    CoCreateInstance(kDebugManagerClass, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                     kDebugManagerInterface, manager.PutVoid());
    return manager;
}

}  // namespace qo::script
