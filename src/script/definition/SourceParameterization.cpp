#include "script/definition/SourceParameterization.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "script/xml/SaxParse.h"

namespace qo::script {
namespace {

constexpr const wchar_t* kDocumentElement = L"liropluginsourceparameterization";
// The element that takes the script's windows away.
constexpr std::wstring_view kSwitch = L"sqar";

// Collects the values, and makes the arguments when the document element ends.
class ParamRootTag final : public ISAXStateImpl {
public:
    // The index under which the switch's own element hands over its text.
    static constexpr std::size_t kSwitchIndex = SIZE_MAX;

    ParamRootTag(std::span<const TemplateParameter> parameters, IParameterCreator& creator,
                 IParameterList& list)
        : m_parameters(parameters), m_values(parameters.size()), m_creator(creator), m_list(list) {
        // A template parameter of the same name takes this child's place.
        AddTextChild(kSwitch, Repeat::Appends, [this](const auto& text) { SetValue(kSwitchIndex, text); });
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            if (pkl::EqualsNoCase(parameters[i].name, kSwitch))
                m_switchIndex = i;
            if (!parameters[i].required)
                m_values[i] = parameters[i].defaultValue;
            AddTextChild(parameters[i].name, Repeat::Appends,
                         [this, i](const auto& text) { SetValue(i, text); });
        }
    }

    void SetValue(std::size_t index, const std::wstring& text) {
        if (index != kSwitchIndex)
            m_values[index] = text;
        else if (!ParseXmlBool(text, m_switchValue))
            m_switchValue = IsWordForTrue(text);
    }

    void End() override {
        for (std::size_t i = 0; i < m_parameters.size(); ++i)
            AppendArgument(i);
        m_list.SetSuppressUi(m_switchValue);
    }

private:
    void AppendArgument(std::size_t index) {
        const TemplateParameter& parameter = m_parameters[index];
        const std::wstring& value = m_values[index];
        try {
            Variant argument = m_creator.Create(parameter, value);
            if (index == m_switchIndex)
                m_switchValue = argument.vt == VT_BOOL && argument.boolVal != VARIANT_FALSE;
            m_list.Append(std::move(argument));
        } catch (const qar::com::cErrCode code) {
            m_list.SetError(code, parameter, value);
        }
    }

    std::span<const TemplateParameter> m_parameters;
    // Empty for a required parameter that the source leaves out, which no number or date is. An element, even
    // an empty one, takes the default's place.
    std::vector<std::wstring> m_values;
    IParameterCreator& m_creator;
    IParameterList& m_list;
    std::optional<std::size_t> m_switchIndex;
    bool m_switchValue = false;
};

std::wstring AsDocument(std::wstring_view children) {
    return std::wstring(kXmlDeclaration) + L'<' + kDocumentElement + L" version='1.0'>" +
           std::wstring(children) + L"</" + kDocumentElement + L'>';
}

}  // namespace

HRESULT ParseSourceParameterization(std::wstring_view text, std::span<const TemplateParameter> parameters,
                                    IParameterCreator& userDefined, IParameterList& list) {
    CParameterCreatorImpl creator(userDefined);
    const auto root = MakeCom<ParamRootTag>(parameters, creator, list);
    // Bare children lack the declaration, so their first parse fails before any element.
    if (SUCCEEDED(ParseXmlText(text, kDocumentElement, *root)))
        return S_OK;
    return ParseXmlText(AsDocument(text), kDocumentElement, *root);
}

}  // namespace qo::script
