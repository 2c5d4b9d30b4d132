#pragma once

#include <array>
#include <vector>

#include "base/RefCounted.h"
#include "liroImpl/model/ILiroPluginImpl.h"
#include "liroImpl/model/IRootImpl.h"
#include "liroImpl/processors/ProcessorFactory.h"

namespace qo::qar::liroImpl {

// The name of a root that is not named after its data file.
inline constexpr std::wstring_view kDefaultRootName = L"Korvile root";

// The plug-in object of one data file.
class LiroPluginImpl final : public RefCounted<ILiroPluginImpl> {
public:
    LiroPluginImpl(std::wstring_view definition, std::wstring_view parameterization);

    // As get_Root, but without a reference; throws when the root cannot be made.
    IRootImpl* GetRoot();
    bool HasRoot() const { return static_cast<bool>(m_root); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;
    HRESULT SetBasePath(std::wstring_view path) override;
    HRESULT get_Root(IRootImpl** root) override;
    void SetError(std::wstring_view text, std::int32_t code) override;
    const StringBase& GetErrorText() override { return m_errorText; }
    std::int32_t GetErrorCode() override { return m_errorCode; }
    const StringBase& GetDataFilePath() override { return m_dataFilePath; }
    const StringBase& GetParameterization() override { return m_parameterization; }
    const StringBase& GetDefinitionFilePath() override { return m_definition; }
    void SetVersion(double version) override { m_version = version; }
    HRESULT GetVersion(double* version) override;
    HRESULT OpenFile(const StringBase& path, IFileImpl** file) override;
    HRESULT OpenStore(const StringBase& parameter, const StringBase& pluginName, const StringBase& configFile,
                      IQARSimplifiedStoreImpl** store) override;
    HRESULT get_ConcatProcessor(IChannelProcessorImpl** processor) override;
    HRESULT get_AddProcessor(IChannelProcessorImpl** processor) override;
    HRESULT get_MultiplyProcessor(IChannelProcessorImpl** processor) override;

private:
    ~LiroPluginImpl() override;

    bool HasOpenedNothing() const { return m_files.empty() && m_stores.empty(); }
    HRESULT GetProcessor(ProcessorKind kind, IChannelProcessorImpl** processor);

    StringBase m_definition;
    StringBase m_parameterization;
    StringBase m_basePath;
    StringBase m_dataFilePath;
    StringBase m_errorText;
    std::int32_t m_errorCode = 0;
    double m_version = 0;

    // The tree's channels read from the files and stores, so it stands after them and goes first.
    std::vector<ComPtr<IQARSimplifiedStoreImpl>> m_stores;
    std::vector<ComPtr<IFileImpl>> m_files;
    ComPtr<IRootImpl> m_root;
    std::array<ComPtr<IChannelProcessorImpl>, kProcessorKindCount> m_processors;
};

}  // namespace qo::qar::liroImpl
