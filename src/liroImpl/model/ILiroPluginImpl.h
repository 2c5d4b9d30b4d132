#pragma once

#include <cstdint>
#include <string_view>

#include "base/StringBase.h"
#include "base/WinApi.h"

namespace qo::qar::liroImpl {

class IChannelProcessorImpl;
class IFileImpl;
class IQARSimplifiedStoreImpl;
class IRootImpl;

// All that belongs to one loaded data file: the tree, what the script opened, and how its run ended.
class ILiroPluginImpl : public IUnknown {
public:
    // The plug-in's name, by which configuration files are found.
    virtual HRESULT SetBasePath(std::wstring_view path) = 0;
    // Makes the root on first use, and so fixes its name.
    virtual HRESULT get_Root(IRootImpl** root) = 0;

    virtual void SetError(std::wstring_view text, std::int32_t code) = 0;
    virtual const StringBase& GetErrorText() = 0;
    virtual std::int32_t GetErrorCode() = 0;

    // The path of the first file, or the name of the first store, that the script opened.
    virtual const StringBase& GetDataFilePath() = 0;
    virtual const StringBase& GetParameterization() = 0;
    // The text of the definition, not a path.
    virtual const StringBase& GetDefinitionFilePath() = 0;
    virtual void SetVersion(double version) = 0;
    virtual HRESULT GetVersion(double* version) = 0;

    // A path that is open already gives the same file object again. A path, or a store's parameter, that
    // holds a NUL opens nothing: E_ACCESSDENIED; a configuration file's name that holds one gives
    // E_INVALIDARG.
    virtual HRESULT OpenFile(const StringBase& path, IFileImpl** file) = 0;
    virtual HRESULT OpenStore(const StringBase& parameter, const StringBase& pluginName,
                              const StringBase& configFile, IQARSimplifiedStoreImpl** store) = 0;

    virtual HRESULT get_ConcatProcessor(IChannelProcessorImpl** processor) = 0;
    virtual HRESULT get_AddProcessor(IChannelProcessorImpl** processor) = 0;
    virtual HRESULT get_MultiplyProcessor(IChannelProcessorImpl** processor) = 0;
};

}  // namespace qo::qar::liroImpl
