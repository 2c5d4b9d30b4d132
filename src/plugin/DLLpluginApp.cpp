#include "plugin/DLLpluginApp.h"

#include "base/WinApi.h"
#include "datacache/HostMemory.h"

namespace PLUGIN {

CDLLpluginApp& CDLLpluginApp::Instance() noexcept {
    static CDLLpluginApp application;
    return application;
}

CDLLpluginApp::HostInterface::~HostInterface() {
    DataCache::ReleaseHostInterface();
}

CDLLpluginApp::~CDLLpluginApp() {
    qo::script::SetApplicationObject(nullptr);
}

void CDLLpluginApp::InitInstance() noexcept {
    try {
        m_coreLibrary.emplace();
    } catch (...) {
        // Only a script that opens another store needs the library, and learns of the failure then.
    }
}

}  // namespace PLUGIN

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH)
        PLUGIN::CDLLpluginApp::Instance().InitInstance();
    else if (reason == DLL_PROCESS_DETACH)
        PLUGIN::CDLLpluginApp::Instance().ExitInstance();
    return TRUE;
}
