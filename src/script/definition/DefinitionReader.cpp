#include "script/definition/DefinitionReader.h"

#include <array>
#include <cwchar>
#include <utility>

#include "script/xml/SaxParse.h"

namespace qo::script {
namespace {

// The beginning of a language's name is enough.
ScriptLanguage LanguageOf(std::wstring_view text) {
    constexpr std::array<std::wstring_view, 4> kNames{L"VBScript", L"Veltrax", L"JavaScript", L"Wizard"};
    for (std::size_t code = 0; code < kNames.size(); ++code) {
        if (kNames[code].starts_with(text))
            return static_cast<ScriptLanguage>(code);
    }
    return ScriptLanguage::VBScript;
}

DataCache::ToTimeDa TimeOf(const std::wstring& seconds) {
    constexpr int kDecimal = 10;
    return DataCache::ToTimeDa::FromSecondsSince1904(std::wcstoll(seconds.c_str(), nullptr, kDecimal), 0);
}

// One state serves every "templateparameters" of the document: it collects the parameters of the container
// that is open and hands them over at that container's end. So each container hands over only its own, and a
// definition gives as many parameters as it holds.
class TemplateParametersTag final : public RefCounted<ISAXState> {
public:
    explicit TemplateParametersTag(IParamSettingsClient& client) noexcept : m_client(client) {}

    ComPtr<ISAXState> GetChildState(std::wstring_view name) override;
    void End() override { m_client.AddTemplateParameters(std::exchange(m_parameters, {})); }

    void AddTemplateParameter(const TemplateParameter& parameter) { m_parameters.push_back(parameter); }

private:
    IParamSettingsClient& m_client;
    std::vector<TemplateParameter> m_parameters;
};

// Reads one "templateparameter". Its type, required flag, default and configuration file take effect in the
// order of the document, each at its own end, so that a type reads the default before it; its name, whose
// repeats run together, takes effect at the parameter's end; no rule of the others reads it. Each of them is
// text alone, as a parameterization's values are.
class TemplateParameterTag final : public ISAXStateImpl {
public:
    explicit TemplateParameterTag(TemplateParametersTag& owner) : m_owner(owner) {
        AddTextChild(L"name", Repeat::Appends, [this](const auto& text) { m_parameter.name = text; });
        AddTextChild(L"type", Repeat::Replaces, [this](const auto& text) {
            if (m_interpreted)
                m_parameter.pluginName = text;
            else
                m_parameter.SetType(text);
        });
        AddTextChild(L"required", Repeat::Replaces,
                     [this](const auto& text) { ParseXmlBool(text, m_parameter.required); });
        AddTextChild(L"defaultvalue", Repeat::Replaces,
                     [this](const auto& text) { m_parameter.defaultValue = text; });
        AddTextChild(L"configfile", Repeat::Replaces, [this](const auto& text) {
            if (m_interpreted)
                m_parameter.configFile = text;
        });
    }

    void Start(const xercesc::AttributeList& attributes) override {
        if (const wchar_t* interpreted = attributes.getValue(L"plugininterpreted"))
            ParseXmlBool(interpreted, m_interpreted);
    }

    void Ended() override { m_owner.AddTemplateParameter(m_parameter); }

private:
    TemplateParametersTag& m_owner;
    TemplateParameter m_parameter;
    bool m_interpreted = false;
};

ComPtr<ISAXState> TemplateParametersTag::GetChildState(std::wstring_view name) {
    return name == L"templateparameter" ? MakeCom<TemplateParameterTag>(*this) : nullptr;
}

// The state of the document element.
class RootTag final : public ISAXStateImpl {
public:
    explicit RootTag(IParamSettingsClient& client) : m_client(client) {
        AddTextChild(L"liropluginname", Repeat::Appends,
                     [this](const auto& text) { m_client.SetPluginName(text); });
        AddTextChild(L"programlanguage", Repeat::Replaces,
                     [this](const auto& text) { m_client.SetLanguage(LanguageOf(text)); });
        AddTextChild(L"programfilename", Repeat::Appends,
                     [this](const auto& text) { m_client.SetProgramFileName(text); });
        AddTextChild(L"lastexporttime", Repeat::Appends,
                     [this](const auto& text) { m_client.SetLastExportTime(TimeOf(text)); });
        AddChildState(L"templateparameters", MakeCom<TemplateParametersTag>(client));
    }

    void Start(const xercesc::AttributeList& attributes) override {
        if (const wchar_t* version = attributes.getValue(L"version"))
            m_client.SetVersion(version);
    }

    void Ended() override { m_client.SetComplete(); }

private:
    IParamSettingsClient& m_client;
};

}  // namespace

HRESULT ParseDefinitionText(std::wstring_view text, IParamSettingsClient& client, std::wstring* why) {
    return ParseXmlText(text, L"liropluginparameterization", *MakeCom<RootTag>(client), why);
}

}  // namespace qo::script
