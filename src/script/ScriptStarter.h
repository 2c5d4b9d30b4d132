#pragma once

#include <string>

#include "automation/LiroPluginInt.h"
#include "liroImpl/model/properties/ObjectHolders.h"
#include "script/ComApartment.h"
#include "script/ErrorClient.h"
#include "script/IScriptStarter.h"
#include "script/engine/VbsContext.h"

namespace qo::script {

class CParameterList;
class CParamSettingsClient;

// Reads the host's two texts, starts the script that they name and calls its ReadStore. The engine, and what
// the script's variables hold, live as long as the starter.
class ScriptStarter final : public RefCounted<IScriptStarter>, public ILiroPluginParent {
public:
    // The starter holds a reference on `plugin`, and keeps COM initialised on this thread while it lives.
    static ComPtr<IScriptStarter> Create(qar::liroImpl::ILiroPluginImpl* plugin);

    explicit ScriptStarter(qar::liroImpl::ILiroPluginImpl* plugin);
    ~ScriptStarter() override;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override;
    std::int32_t Run(std::wstring_view definition, std::wstring_view parameterization) override;

    bool RaiseError(std::wstring_view text) override;
    bool RaiseFormatError() override;

private:
    // The steps of a run. Each answers false when the run cannot go on.
    bool ReadDefinition(std::wstring_view text, CParamSettingsClient& settings);
    bool ReadParameters(std::wstring_view text, const CParamSettingsClient& settings,
                        CParameterList& parameters);
    bool CreateEngine(bool windowAllowed);
    bool LoadScriptFile(const CParamSettingsClient& settings);
    bool StartScript();
    bool CallReadStore(CParameterList& parameters);

    // Reports a message with its placeholders filled, and answers false.
    template <class... Words>
    bool Fail(RunError code, dispatch::MessageId id, const Words&... words);

    ComApartment m_apartment;
    qar::liroImpl::ObjectHolders m_objectHolders;
    ComPtr<qar::liroImpl::ILiroPluginImpl> m_plugin;
    ComPtr<CErrorClient> m_errors;
    std::wstring m_pluginName;
    ComPtr<CLiroPluginInt> m_root;
    CVbsContext m_context;
};

}  // namespace qo::script
