// A core library that appends what happens to it to the environment variable CORE_CALLS, which outlives it.

#include <cstdint>
#include <cstring>

#include "base/WinApi.h"
#include "hostapi/CoreLibraryExports.h"

namespace {

void Record(const char* event) {
    char calls[256] = "";
    // Reading at most half of the buffer leaves the other half for the event that strcat appends.
    GetEnvironmentVariableA("CORE_CALLS", calls, sizeof calls / 2);
    SetEnvironmentVariableA("CORE_CALLS", std::strcat(calls, event));
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
    // Thread notices arrive with other reasons and are left out, so only loading and unloading
    // leave a bracket.
    if (reason == DLL_PROCESS_ATTACH || reason == DLL_PROCESS_DETACH)
        Record(reason == DLL_PROCESS_ATTACH ? "(" : ")");
    return TRUE;
}

__declspec(dllexport) void Init() {
    Record("Init;");
}

__declspec(dllexport) void Cleanup() {
    Record("Cleanup;");
}

// Fails with the client code.
__declspec(dllexport) qo::qar::IEnvironment* qarGetEnvironment(std::int32_t, const StringBase*,
                                                               std::int32_t client, std::int32_t* error) {
    *error = client;
    return nullptr;
}

// Hands back the first of its pointers, so a caller can tell from the result which argument
// arrived in that place.
__declspec(dllexport) void* qarCreateContainer(std::int32_t*, void* first, void*, void*) {
    return first;
}

#ifdef WITH_ALL_EXPORTS
// Answers with its last argument, not the first as qarCreateContainer does.
__declspec(dllexport) void* qarCreateInstList(std::int32_t*, void*, void*, void* third) {
    return third;
}
#endif
}
