#include "script/definition/SourceParameterization.h"

#include <cstddef>
#include <optional>

#include "script/xml/SaxParse.h"

namespace qo::script {
namespace {

constexpr const wchar_t* kDocumentElement = L"liropluginsourceparameterization";
// The element that takes the script's windows away.
constexpr std::wstring_view kSwitch = L"sqar";

// Collects the values, and makes the arguments when the document element ends.
class ParamRootTag final : public ISAXStateImpl {
public:
    ParamRootTag(std::span<const TemplateParameter> parameters, IParameterCreator& creator,
                 IParameterList& list)
        : m_parameters(parameters), m_values(parameters.size()), m_creator(creator), m_list(list) {
        // A template parameter of the same name takes this child's place.
        AddTextChild(kSwitch, Repeat::Appends, [this](const auto& text) {
            if (!ParseXmlBool(text, m_switchValue))
                m_switchValue = IsWordForTrue(text);
        });
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            if (pkl::EqualsNoCase(parameters[i].name, kSwitch))
                m_switchIndex = i;
            if (!parameters[i].required)
                m_values[i] = parameters[i].defaultValue;
            AddTextChild(parameters[i].name, Repeat::Appends,
                         [this, i](const auto& text) { m_values[i] = text; });
        }
    }

    void End() override {
        for (std::size_t i = 0; i < m_parameters.size(); ++i)
            AppendArgument(i);
        m_list.SetSuppressUi(m_switchValue);
    }

private:
    void AppendArgument(std::size_t index) {
        try {
            Variant argument = m_creator.Create(m_parameters[index], m_values[index]);
            if (index == m_switchIndex)
                m_switchValue = argument.vt == VT_BOOL && argument.boolVal != VARIANT_FALSE;
            m_list.Append(std::move(argument));
        } catch (const qar::com::cErrCode code) {
            m_list.SetError(code, m_parameters[index], m_values[index]);
        }
    }

    std::span<const TemplateParameter> m_parameters;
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
