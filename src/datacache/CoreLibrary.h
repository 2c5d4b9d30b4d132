#pragma once

#include <cstdint>

#include "base/StringBase.h"
#include "hostapi/CoreLibraryExports.h"

// The way to qarex.dll, the host's core library. Any thread may call these.
namespace qo::qar {

// Counts one more user, of which the first loads the library, and calls its Init. False when the library is
// missing or incomplete. Whatever the answer, each call needs its StopQarEx.
bool StartQarEx();

// Calls the library's Cleanup, and unloads it after the last user.
void StopQarEx() noexcept;

// One use of the library, from construction to destruction.
class CoreLibraryUse {
public:
    CoreLibraryUse() : m_loaded(StartQarEx()) {}
    CoreLibraryUse(const CoreLibraryUse&) = delete;
    CoreLibraryUse& operator=(const CoreLibraryUse&) = delete;
    ~CoreLibraryUse() { StopQarEx(); }

    bool IsLoaded() const noexcept { return m_loaded; }

private:
    bool m_loaded;
};

// These throw qo::qar::Exception: kNotInitialized without the library, else the error that it reports.
// The caller releases the result.
IEnvironment* QarGetEnvironment(std::int32_t version, const StringBase* text, std::int32_t client);
void* QarCreateContainer(void* ignored, void* first, void* second, void* third);
void* QarCreateInstList(void* ignored, void* first, void* second, void* third);

// A folder under HKEY_LOCAL_MACHINE with its closing backslash, from a value of any type. Empty when the
// value is missing or has 2000 characters or more.
StringBase ReadRegistryString(const wchar_t* keyPath, const wchar_t* valueName);

// The bare file name when the host's binary folder is not known.
StringBase GetQarExPath();

}  // namespace qo::qar
