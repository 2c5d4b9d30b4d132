#pragma once

#include <string>

#include "script/definition/IParamSettingsClient.h"

namespace qo::script {

// What a run needs of a plug-in definition.
class CParamSettingsClient final : public IParamSettingsClient {
public:
    void SetLastExportTime(const DataCache::ToTimeDa& time) override { m_lastExportTime = time; }
    void SetVersion(std::wstring_view text) override;
    void SetPluginName(std::wstring_view name) override { m_pluginName = name; }
    void SetLanguage(ScriptLanguage language) override { m_language = language; }
    void SetProgramFileName(std::wstring_view name) override { m_programFileName = name; }
    void AddTemplateParameters(const std::vector<TemplateParameter>& parameters) override;
    void SetComplete() override { m_complete = true; }

    // Complete, with a name, a script and a known version.
    bool IsValid() const;
    // Empty when the script's folder does not exist. Creates the plug-in's companion folder.
    std::wstring GetScriptPath() const;
    double GetVersion() const noexcept { return m_version; }
    const std::wstring& GetPluginName() const noexcept { return m_pluginName; }
    // As the definition gives it.
    const std::wstring& GetProgramFileName() const noexcept { return m_programFileName; }
    const std::vector<TemplateParameter>& GetTemplateParameters() const noexcept { return m_parameters; }
    // Kept for what reads a definition beside the run; the run itself uses neither.
    ScriptLanguage GetLanguage() const noexcept { return m_language; }
    const DataCache::ToTimeDa& GetLastExportTime() const noexcept { return m_lastExportTime; }

private:
    bool m_complete = false;
    std::vector<TemplateParameter> m_parameters;
    ScriptLanguage m_language = ScriptLanguage::VBScript;
    DataCache::ToTimeDa m_lastExportTime = DataCache::ToTimeDa::FromSecondsSince1904(0, 0);
    double m_version = 0;
    std::wstring m_programFileName;
    std::wstring m_pluginName;
};

}  // namespace qo::script
