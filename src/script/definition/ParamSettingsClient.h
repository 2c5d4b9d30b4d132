#pragma once

#include <string>

#include "script/definition/IParamSettingsClient.h"

namespace qo::script {

// What a run needs of a plug-in definition.
class CParamSettingsClient final : public IParamSettingsClient {
public:
    void SetVersion(std::wstring_view text) override;
    void SetPluginName(std::wstring_view name) override { m_pluginName = name; }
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

private:
    bool m_complete = false;
    std::vector<TemplateParameter> m_parameters;
    double m_version = 0;
    std::wstring m_programFileName;
    std::wstring m_pluginName;
};

}  // namespace qo::script
