#pragma once

#include <string>

#include "base/ComPtr.h"
#include "base/UniqueHandle.h"
#include "host/HostRegistry.h"
#include "hostapi/IInterface.h"
#include "hostapi/PluginExports.h"

namespace liro::standin {

// The loaded DLL with its two exports. It must outlive every object that the DLL hands out.
class PluginLibrary {
public:
    // Set the registry values first: the DLL reads `binDir` as it loads. Throws std::system_error.
    explicit PluginLibrary(const std::wstring& path = ProgramFolder() + L"LiroPlugin.dll");

    // Starts the driver, which may be done any number of times, and makes a plug-in object.
    // Throws PluginError.
    qo::ComPtr<DataCache::plugin::IInterface> NewDriver() const;

    HMODULE Module() const { return m_module.get(); }
    DataCache::plugin::DriverInitFunction& DriverInit() const { return *m_driverInit; }
    DataCache::plugin::QueryPluginFunction& QueryPlugin() const { return *m_queryPlugin; }

private:
    qo::ModuleHandle m_module;
    DataCache::plugin::DriverInitFunction* m_driverInit;
    DataCache::plugin::QueryPluginFunction* m_queryPlugin;
};

}  // namespace liro::standin
