#include "script/definition/ParamSettingsClient.h"

#include <algorithm>
#include <array>

#include "base/DecimalText.h"
#include "liroImpl/model/PluginFolders.h"
#include "liroImpl/model/PluginVersion.h"

namespace qo::script {

void CParamSettingsClient::SetVersion(std::wstring_view text) {
    m_version = WideStringToDouble(text);
}

void CParamSettingsClient::AddTemplateParameters(const std::vector<TemplateParameter>& parameters) {
    m_parameters.insert(m_parameters.end(), parameters.begin(), parameters.end());
}

bool CParamSettingsClient::IsValid() const {
    using namespace qar::liroImpl;
    constexpr std::array kKnown{kVersion1_0, kVersion1_3, kVersion1_4, kVersion1_5, kVersion1_6, kVersion1_7};
    return m_complete && !m_pluginName.empty() && !m_programFileName.empty() &&
           std::ranges::find(kKnown, m_version) != kKnown.end();
}

std::wstring CParamSettingsClient::GetScriptPath() const {
    return qar::liroImpl::ResolvePluginFilePath(m_pluginName, m_programFileName).path;
}

}  // namespace qo::script
