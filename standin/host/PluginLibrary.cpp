#include "host/PluginLibrary.h"

#include <system_error>

#include "base/FindExport.h"
#include "host/Host.h"
#include "host/PluginError.h"

namespace liro::standin {
namespace {

using namespace DataCache::plugin;

[[noreturn]] void ThrowLastError(const std::string& what) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}

qo::ModuleHandle Load(const std::wstring& path) {
    // The DLL must meet the private registry, and the host must be destroyed after it.
    HostRegistry::Instance();
    Host::Instance();
    qo::ModuleHandle module(LoadLibraryW(path.c_str()));
    if (!module)
        ThrowLastError("can't load " + ToUtf8(path));
    return module;
}

template <class Function>
Function* Export(HMODULE module, const char* name) {
    auto* const function = qo::FindExport<Function*>(module, name);
    if (!function)
        ThrowLastError(name);
    return function;
}

void Check(const DataCache::ToIntMsgDa& status) {
    if (status != DataCache::cErrCodeDa::kNone)
        throw PluginError(status);
}

}  // namespace

PluginLibrary::PluginLibrary(const std::wstring& path)
    : m_module(Load(path)),
      m_driverInit(Export<DriverInitFunction>(Module(), kDriverInitName)),
      m_queryPlugin(Export<QueryPluginFunction>(Module(), kQueryPluginName)) {}

qo::ComPtr<IInterface> PluginLibrary::NewDriver() const {
    DataCache::ToIntMsgDa status;
    m_driverInit(nullptr, kDriverStart, &status);
    Check(status);
    qo::ComPtr<IInterface> driver;
    m_queryPlugin(&Host::Instance(), nullptr, &IInterface::kIid, driver.PutVoid(), &status);
    Check(status);
    return driver;
}

}  // namespace liro::standin
