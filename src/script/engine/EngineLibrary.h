#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/ComPtr.h"
#include "script/engine/ActiveScripting.h"

// Finds the libraries of the VBScript engine and of the script debugger.
namespace qo::script {

inline constexpr CLSID kVBScriptClass = pkl::MakeGuid("{B54F3741-5B07-11CF-A4B0-00AA004A55E8}");
// A product that brings its own copy of the engine, beside this class's server.
inline constexpr CLSID kCompanionClass = pkl::MakeGuid("{CA8E8F21-D711-404B-8700-E8A12742749A}");
inline constexpr CLSID kDebugManagerClass = pkl::MakeGuid("{78A51822-51F4-11D0-8F20-00805F2CD064}");

struct LibraryInfo {
    std::wstring version;  // The product version.
    std::wstring path;     // In lower case.
};

// Says whether the user's setting for just-in-time debugging is to be heeded.
class IDebugPolicy {
public:
    virtual bool AllowsDebugging() const = 0;

protected:
    virtual ~IDebugPolicy() = default;
};

// Null when no library qualifies or the chosen one makes no engine.
ComPtr<IActiveScript> CreateVBScriptEngineFromDll();

// The product version of a library as major × 1000 + minor, so "5,8,7600,16385" is 5008; -1 when the library
// has no version that can be read.
std::int32_t GetVersionNumber(const std::wstring& path);

// The copy in `folder` (empty, or ending in a backslash), else the registered library, else the empty text.
// A library qualifies by having a version number, whichever that is.
std::wstring FindEngineLibrary(const std::wstring& folder);

// As FindEngineLibrary, but the first library found is kept for the life of the process.
std::wstring ChooseEngineLibrary(const std::wstring& folder);

std::optional<LibraryInfo> GetVBScriptLibraryInfo();

// The first call decides for the life of the process; without a policy the answer is no.
bool GetJitDebugSetting(const IDebugPolicy* policy);

// Empty when the process debug manager is not installed.
std::wstring GetDebugManagerPath();

// Nothing when just-in-time debugging is on, or there is no debug manager.
std::optional<LibraryInfo> GetScriptDebuggerInfo(const IDebugPolicy* policy);

// The debug manager's IProcessDebugManager32, or null.
ComPtr<IUnknown> CreateDebugManager();

}  // namespace qo::script
