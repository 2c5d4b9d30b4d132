#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "datacache/ToTimeDa.h"
#include "script/definition/TemplateParameter.h"

namespace qo::script {

// A definition names one, but every script runs as VBScript.
enum class ScriptLanguage : std::int32_t { VBScript, Veltrax, JavaScript, Wizard };

// Receives the parts of a plug-in definition as they are read. A client overrides what it wants to know.
class IParamSettingsClient {
public:
    virtual void SetLastExportTime(const DataCache::ToTimeDa&) {}
    virtual void SetVersion(std::wstring_view) {}
    virtual void SetPluginName(std::wstring_view) {}
    virtual void SetLanguage(ScriptLanguage) {}
    virtual void SetProgramFileName(std::wstring_view) {}
    virtual void AddTemplateParameters(const std::vector<TemplateParameter>&) {}
    // The document element has ended.
    virtual void SetComplete() {}

protected:
    virtual ~IParamSettingsClient() = default;
};

}  // namespace qo::script
