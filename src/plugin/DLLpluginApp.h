#pragma once

#include <optional>

#include "datacache/CoreLibrary.h"
#include "script/XmlPlatform.h"
#include "script/engine/ApplicationObject.h"

namespace PLUGIN {

// What the DLL holds from loading to unloading: the host's core library, the XML parser and the host.
class CDLLpluginApp final : public qo::script::IApplicationObject {
public:
    static CDLLpluginApp& Instance() noexcept;

    // A core library that is missing or fails never keeps the DLL from loading.
    void InitInstance() noexcept;
    void ExitInstance() noexcept { m_coreLibrary.reset(); }

    // False when the parser won't start.
    bool StartXmlParser() { return m_xmlPlatform.InitXmlPlatform(); }

    // The DLL opens no modeless window.
    void EnableModeless(bool) override {}

private:
    // Releases the host's interface, which the DLL stored.
    struct HostInterface {
        HostInterface() = default;
        HostInterface(const HostInterface&) = delete;
        HostInterface& operator=(const HostInterface&) = delete;
        ~HostInterface();
    };

    CDLLpluginApp() noexcept { qo::script::SetApplicationObject(this); }
    ~CDLLpluginApp();

    // They go in the reverse order: the host is released after the XML parser has stopped.
    HostInterface m_host;
    qo::script::XmlPlatformGuard m_xmlPlatform;
    std::optional<qo::qar::CoreLibraryUse> m_coreLibrary;
};

}  // namespace PLUGIN
