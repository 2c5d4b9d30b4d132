#pragma once

#include <cstdint>

#include "base/StringBase.h"
#include "base/WinApi.h"

// The host's stores, as its core library presents them. For all interfaces of this folder: the caller
// releases every object that an operation returns, and any operation may throw qo::qar::Exception.
namespace qo::qar {

struct IModel;

// One setting of a store.
struct IOption : IUnknown {
    virtual bool HasValue() = 0;
    virtual bool GetBoolean() = 0;
};

// The settings of a store.
struct IOptions : IUnknown {
    // Null when there is none.
    virtual IOption* GetOption(const StringBase& name) = 0;
    // The root of a configuration, which offers IInstanceAccess. Each of its items is the same object every
    // time that it is reached.
    virtual IUnknown* OpenConfiguration(const StringBase& key, const StringBase& client,
                                        const StringBase& request, std::int32_t flags) = 0;
};

// An open store. It offers IInstanceAccess.
struct IStore : IUnknown {
    virtual void GetPluginName(StringBase& name) = 0;
    // A tag string, whose "filename" names the data file.
    virtual void GetParameter(StringBase& parameter) = 0;
    virtual IModel* GetModel() = 0;
    virtual void Close() = 0;
    virtual IOptions* GetOptions() = 0;
};

// The way into the host; see QarGetEnvironment.
struct IEnvironment : IUnknown {
    static constexpr std::int32_t kVersion = 1;
    static constexpr std::int32_t kPluginClient = 0;

    // An object that offers IInstanceAccess.
    virtual IUnknown* GetNamedObject(const StringBase& name, void* reserved) = 0;
    // The second way to open a store, for when OpenStore has failed.
    virtual IStore* OpenNamedStore(const StringBase& reserved, const StringBase& pluginName,
                                   const StringBase& parameter, std::int32_t flags) = 0;
    virtual IStore* OpenStore(const StringBase& parameter, const StringBase& pluginName, std::int32_t mode,
                              const StringBase& reserved, std::int32_t flags) = 0;
};

}  // namespace qo::qar
