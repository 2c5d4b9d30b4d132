#include "script/definition/SourceParameterization.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "script/xml/SaxParse.h"

namespace qo::script {
namespace {

constexpr const wchar_t* kDocumentElement = L"liropluginsourceparameterization";
// The element that takes the script's windows away.
constexpr std::wstring_view kSwitch = L"sqar";

// Collects the values of one reading of the text; its owner lets it make the arguments once the reading
// succeeded and the document element ended, so that a reading that fails leaves nothing behind.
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

// Notes whether an element holds elements, and skips all that it holds.
class SkippedTag final : public RefCounted<ISAXState> {
public:
    explicit SkippedTag(bool& holdsElements) noexcept : m_holdsElements(holdsElements) {}
    ComPtr<ISAXState> GetChildState(std::wstring_view) override {
        m_holdsElements = true;
        return nullptr;
    }

private:
    bool& m_holdsElements;
};

// The state above the document element. It lets in only the parameterization's own, named exactly, and notes
// an element of another name that stands in its place.
class DocumentTag final : public RefCounted<ISAXState> {
public:
    explicit DocumentTag(ComPtr<ParamRootTag> root) noexcept : m_root(std::move(root)) {}

    ComPtr<ISAXState> GetChildState(std::wstring_view name) override {
        if (name == kDocumentElement)
            return m_root;
        m_other = name;
        return MakeCom<SkippedTag>(m_otherHoldsElements);
    }

    ParamRootTag& Root() const noexcept { return *m_root; }
    // The document element, when it is not the parameterization's; else empty.
    const std::wstring& Other() const noexcept { return m_other; }
    bool OtherHoldsElements() const noexcept { return m_otherHoldsElements; }

private:
    ComPtr<ParamRootTag> m_root;
    std::wstring m_other;
    bool m_otherHoldsElements = false;
};

// Where the bare children go.
std::wstring BareFormStart() {
    return std::wstring(kXmlDeclaration) + L'<' + kDocumentElement + L" version='1.0'>";
}

}  // namespace

HRESULT ParseSourceParameterization(std::wstring_view text, std::span<const TemplateParameter> parameters,
                                    IParameterCreator& userDefined, IParameterList& list, std::wstring* why) {
    CParameterCreatorImpl creator(userDefined);
    const auto fail = [why](std::wstring reason) {
        if (why)
            *why = std::move(reason);
        return E_FAIL;
    };
    // A byte-order mark says only that the text is UTF-16, which it always is.
    if (text.starts_with(L'\uFEFF'))
        text.remove_prefix(1);

    // A whole document, with its declaration or without.
    const bool declared = text.starts_with(L"<?xml");
    const std::wstring declaration(declared ? L"" : kXmlDeclaration);
    const auto document = MakeCom<DocumentTag>(MakeCom<ParamRootTag>(parameters, creator));
    XmlFailure documentFailure;
    if (SUCCEEDED(ParseXmlDocument(declaration + std::wstring(text), *document, &documentFailure,
                                   declaration.size()))) {
        if (document->Root().HasEnded()) {
            document->Root().MakeArguments(list);
            return S_OK;
        }
        // Its declaration, or the elements that it holds, make a text of one element a document, whose
        // element is not understood; a bare parameter's element holds only its value.
        if (declared || document->OtherHoldsElements()) {
            return fail(L"Its document element is " + document->Other() + L", not " + kDocumentElement +
                        L".");
        }
    } else if (declared || documentFailure.refused) {
        return fail(std::move(documentFailure.why));
    }

    // Else bare children, among which a document element tells a document that has more than that.
    const std::wstring start = BareFormStart();
    const auto bare = MakeCom<ParamRootTag>(parameters, creator);
    std::wstring bareWhy;
    if (FAILED(ParseXmlText(start + std::wstring(text) + L"</" + kDocumentElement + L'>', kDocumentElement,
                            *bare, &bareWhy, start.size())))
        return fail(std::move(bareWhy));
    if (bare->HoldsNestedDocument())
        return fail(std::move(documentFailure.why));
    bare->MakeArguments(list);
    return S_OK;
}

}  // namespace qo::script
