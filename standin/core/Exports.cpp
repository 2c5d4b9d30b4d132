#include "core/Description.h"
#include "datacache/InstallationPaths.h"
#include "datacache/ToTagStringDa.h"
#include "hostapi/CoreLibraryExports.h"

namespace liro::standin::core {
namespace {

// The one plug-in of this host. Its parameter is the path of a description, bare or as the tag "filename".
constexpr wchar_t kPluginName[] = L"StandIn";

ComPtr<IStore> Open(const StringBase& pluginName, const StringBase& parameter) {
    if (!SameName(pluginName, kPluginName))
        throw Exception(pluginName, Exception::kUnknownPlugin);
    const std::wstring tagged = DataCache::ToTagStringDa(parameter).GetFileName().path;
    const auto store = ReadDescription(tagged.empty() ? parameter.CStr() : tagged);
    store->pluginName = kPluginName;
    store->parameter = parameter;
    return store;
}

struct Environment final : Object<Only<IEnvironment>> {
    // The description of that name in the host's folder "configDir".
    IUnknown* GetNamedObject(const StringBase& name, void*) override {
        return ReplyObject("Environment::GetNamedObject", [&] {
            return ComPtr<IStore>(ReadDescription((DataCache::GetConfigDir() + name).CStr()));
        });
    }

    IStore* OpenNamedStore(const StringBase&, const StringBase& pluginName, const StringBase& parameter,
                           std::int32_t) override {
        return ReplyObject("Environment::OpenNamedStore", [&] { return Open(pluginName, parameter); });
    }

    IStore* OpenStore(const StringBase& parameter, const StringBase& pluginName, std::int32_t,
                      const StringBase&, std::int32_t) override {
        return ReplyObject("Environment::OpenStore", [&] { return Open(pluginName, parameter); });
    }
};

}  // namespace

extern "C" {

CoreLifeFunction Init, Cleanup;
GetEnvironmentFunction qarGetEnvironment;
CoreCreateFunction qarCreateContainer, qarCreateInstList;

void Init() {
    Control::Instance().CountUsers(1);
}

void Cleanup() {
    Control::Instance().CountUsers(-1);
}

IEnvironment* qarGetEnvironment(std::int32_t, const StringBase*, std::int32_t, std::int32_t* error) {
    try {
        return ReplyObject("qarGetEnvironment", [] { return MakeCom<Environment>(); });
    } catch (const Exception& failure) {
        *error = failure.code;
        return nullptr;
    }
}

// The plug-in needs these two to be there, but makes no containers and no lists. Tests get their control
// here.
void* qarCreateContainer(std::int32_t* error, void* name, void*, void*) {
    if (name && std::string_view(static_cast<const char*>(name)) == ICoreControl::kName)
        return static_cast<ICoreControl*>(&Control::Instance());
    *error = Exception::kUnexpected;
    return nullptr;
}

void* qarCreateInstList(std::int32_t* error, void*, void*, void*) {
    *error = Exception::kUnexpected;
    return nullptr;
}

}  // extern "C"

}  // namespace liro::standin::core
