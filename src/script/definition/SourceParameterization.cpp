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

// Collects the values of one reading of the text; its owner lets it make the arguments once the reading
// succeeded, so that a reading that fails leaves nothing behind.
class ParamRootTag final : public ISAXStateImpl {
public:
    // The index under which the switch's own element hands over its text.
    static constexpr std::size_t kSwitchIndex = SIZE_MAX;

    ParamRootTag(std::span<const TemplateParameter> parameters, IParameterCreator& creator)
        : m_parameters(parameters), m_values(parameters.size()), m_creator(creator) {
        // Inside the bare form, it tells a whole document that has more than its document element. A template
        // parameter of the same name takes this child's place, as one does the switch's.
        AddChildState(kDocumentElement, MakeCom<NestedDocumentTag>(m_nestedDocument));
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

    // Whether the document element was read to its end.
    bool HasEnded() const noexcept { return m_ended; }
    bool HoldsNestedDocument() const noexcept { return m_nestedDocument; }

    // Appends one argument for each parameter, or records why it could not be made.
    void MakeArguments(IParameterList& list) {
        for (std::size_t i = 0; i < m_parameters.size(); ++i)
            AppendArgument(i, list);
        list.SetSuppressUi(m_switchValue);
    }

private:
    // Notes that the element is there, and skips what it holds.
    class NestedDocumentTag final : public RefCounted<ISAXState> {
    public:
        explicit NestedDocumentTag(bool& seen) noexcept : m_seen(seen) {}
        ComPtr<ISAXState> GetChildState(std::wstring_view) override { return nullptr; }
        void Start(const xercesc::AttributeList&) override { m_seen = true; }

    private:
        bool& m_seen;
    };

    void Ended() override { m_ended = true; }

    void AppendArgument(std::size_t index, IParameterList& list) {
        const TemplateParameter& parameter = m_parameters[index];
        const std::wstring& value = m_values[index];
        try {
            Variant argument = m_creator.Create(parameter, value);
            if (index == m_switchIndex)
                m_switchValue = argument.vt == VT_BOOL && argument.boolVal != VARIANT_FALSE;
            list.Append(std::move(argument));
        } catch (const qar::com::cErrCode code) {
            list.SetError(code, parameter, value);
        }
    }

    std::span<const TemplateParameter> m_parameters;
    // Empty for a required parameter that the source leaves out, which no number or date is. An element, even
    // an empty one, takes the default's place.
    std::vector<std::wstring> m_values;
    IParameterCreator& m_creator;
    std::optional<std::size_t> m_switchIndex;
    bool m_switchValue = false;
    bool m_ended = false;
    bool m_nestedDocument = false;
};

// Where the bare children go.
std::wstring BareFormStart() {
    return std::wstring(kXmlDeclaration) + L'<' + kDocumentElement + L" version='1.0'>";
}

}  // namespace

HRESULT ParseSourceParameterization(std::wstring_view text, std::span<const TemplateParameter> parameters,
                                    IParameterCreator& userDefined, IParameterList& list, std::wstring* why) {
    CParameterCreatorImpl creator(userDefined);
    // Reads the text within `before` and `after`; null when that fails.
    const auto read = [&](const std::wstring& before, const std::wstring& after, std::wstring* formWhy) {
        auto root = MakeCom<ParamRootTag>(parameters, creator);
        const std::wstring form = before + std::wstring(text) + after;
        return SUCCEEDED(ParseXmlText(form, kDocumentElement, *root, formWhy, before.size())) ? root
                                                                                              : nullptr;
    };
    std::wstring documentWhy;
    // A whole document, with its declaration or without. One that begins with a byte-order mark needs none to
    // be read as UTF-16, and one that begins with its declaration is no bare children.
    auto root = read({}, {}, &documentWhy);
    const bool declared = text.starts_with(L"<?xml") || text.starts_with(L"\uFEFF<?xml");
    if (!root && declared) {
        if (why)
            *why = documentWhy;
        return E_FAIL;
    }
    if (!root && !text.starts_with(L'\uFEFF')) {
        root = read(std::wstring(kXmlDeclaration), {}, &documentWhy);
        if (root && !root->HasEnded())
            root = nullptr;
    }
    // Else bare children, among which a document element tells a document that has more than that.
    if (!root) {
        root = read(BareFormStart(), L"</" + std::wstring(kDocumentElement) + L'>', why);
        if (!root || root->HoldsNestedDocument()) {
            if (root && why)
                *why = documentWhy;
            return E_FAIL;
        }
    }
    if (root->HasEnded())
        root->MakeArguments(list);
    return S_OK;
}

}  // namespace qo::script
