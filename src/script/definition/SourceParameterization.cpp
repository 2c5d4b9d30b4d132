#include "script/definition/SourceParameterization.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "script/xml/SaxParse.h"

namespace qo::script {
namespace {

constexpr std::wstring_view kDocumentElement = L"liropluginsourceparameterization";
// The element that takes the script's windows away.
constexpr std::wstring_view kSwitch = L"sqar";

// Collects the values of one reading of the text; its owner lets it make the arguments once the reading
// succeeded, so that a reading that fails leaves nothing behind. A value is text alone, and the document
// element stands once: an element that would hide a value's text ends the reading.
class ParamRootTag final : public ISAXStateImpl {
public:
    // The index under which the switch's own element hands over its text.
    static constexpr std::size_t kSwitchIndex = SIZE_MAX;

    ParamRootTag(std::span<const TemplateParameter> parameters, IParameterCreator& creator)
        : m_parameters(parameters), m_values(parameters.size()), m_creator(creator) {
        AddValue(kSwitch, kSwitchIndex);
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            if (pkl::EqualsNoCase(parameters[i].name, kSwitch))
                m_switchIndex = i;
            if (!parameters[i].required)
                m_values[i] = parameters[i].defaultValue;
            AddValue(parameters[i].name, i);
        }
    }

    // A document element inside the document would hide the values that it holds. A template parameter of
    // that name takes its place, as one does the switch's.
    ComPtr<ISAXState> GetChildState(std::wstring_view name) override {
        ComPtr<ISAXState> child = ISAXStateImpl::GetChildState(name);
        if (!child && pkl::EqualsNoCase(name, kDocumentElement))
            RefuseText(L"It holds the document element " + std::wstring(name) + L" among its parameters.");
        return child;
    }

    // Whether the element is a parameter's or the switch's.
    bool HoldsValue(std::wstring_view name) { return ISAXStateImpl::GetChildState(name) != nullptr; }

    void SetValue(std::size_t index, const std::wstring& text) {
        if (index != kSwitchIndex)
            m_values[index] = text;
        else if (!ParseXmlBool(text, m_switchValue))
            m_switchValue = IsWordForTrue(text);
    }

    // Appends one argument for each parameter, or records why it could not be made.
    void MakeArguments(IParameterList& list) {
        for (std::size_t i = 0; i < m_parameters.size(); ++i)
            AppendArgument(i, list);
        list.SetSuppressUi(m_switchValue);
    }

private:
    void AddValue(std::wstring_view name, std::size_t index) {
        AddTextChild(name, Repeat::Appends, [this, index](const auto& text) { SetValue(index, text); });
    }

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
};

// One reading of the text in one framing: what the parser said, which document element it met, and the
// values.
struct Reading {
    HRESULT result = E_FAIL;
    XmlFailure failure;
    ComPtr<ParamRootTag> values;
    ComPtr<ISAXStateRootImpl> prolog;
};

Reading Read(const std::wstring& framed, std::size_t addedUnits,
             std::span<const TemplateParameter> parameters, IParameterCreator& creator) {
    Reading reading;
    reading.values = MakeCom<ParamRootTag>(parameters, creator);
    reading.prolog = MakeCom<ISAXStateRootImpl>(kDocumentElement, *reading.values);
    reading.result = ParseXmlDocument(framed, *reading.prolog, &reading.failure, addedUnits);
    return reading;
}

// The text as the bare children of a document, and how many units of the first line are not the text's.
std::pair<std::wstring, std::size_t> FramedAsChildren(std::wstring_view text) {
    const std::wstring element(kDocumentElement);
    const std::wstring start = std::wstring(kXmlDeclaration) + L'<' + element + L" version='1.0'>";
    return {start + std::wstring(text) + L"</" + element + L'>', start.size()};
}

// Counts the elements that stand side by side in the document element, skipping all that they hold.
class ChildCounter final : public RefCounted<ISAXState> {
public:
    ComPtr<ISAXState> GetChildState(std::wstring_view) override {
        ++m_count;
        return nullptr;
    }
    std::size_t Count() const noexcept { return m_count; }

private:
    std::size_t m_count = 0;
};

// Whether the text, read as bare children, is more than one element; as far as it can be read.
bool HoldsSeveralElements(std::wstring_view text) {
    const auto [framed, addedUnits] = FramedAsChildren(text);
    const auto counter = MakeCom<ChildCounter>();
    ParseXmlDocument(framed, *MakeCom<ISAXStateRootImpl>(kDocumentElement, *counter), nullptr, addedUnits);
    return counter->Count() > 1;
}

// Reads the text as the whole document that it is, with its declaration or without, or else as the bare
// children of one.
Reading ReadAsWritten(std::wstring_view text, std::span<const TemplateParameter> parameters,
                      IParameterCreator& creator) {
    const bool declared = text.starts_with(L"<?xml");
    const std::wstring declaration(declared ? L"" : kXmlDeclaration);
    Reading document = Read(declaration + std::wstring(text), declaration.size(), parameters, creator);
    // Its declaration, a document type or the parameterization's element make a text a document; so do the
    // elements that one element alone holds, unless it is a parameter's, which holds only its value. Elements
    // behind the parameterization's make the text bare children, among which that one stands.
    const ISAXStateRootImpl& met = *document.prolog;
    const bool oneParameterization =
        met.IsExpected() && (SUCCEEDED(document.result) || !HoldsSeveralElements(text));
    const bool oneDocument = SUCCEEDED(document.result) && met.OtherHoldsElements() &&
                             !document.values->HoldsValue(met.DocumentElement());
    if (declared || document.failure.refused || oneParameterization || oneDocument)
        return document;
    const auto [framed, addedUnits] = FramedAsChildren(text);
    return Read(framed, addedUnits, parameters, creator);
}

// Why a reading gives no arguments; nothing when it gives them.
std::optional<std::wstring> ReasonAgainst(const Reading& reading) {
    if (FAILED(reading.result))
        return reading.failure.why;
    if (!reading.prolog->IsExpected()) {
        return L"Its document element is " + reading.prolog->DocumentElement() + L", not " +
               std::wstring(kDocumentElement) + L'.';
    }
    return std::nullopt;
}

}  // namespace

HRESULT ParseSourceParameterization(std::wstring_view text, std::span<const TemplateParameter> parameters,
                                    IParameterCreator& userDefined, IParameterList& list, std::wstring* why) {
    CParameterCreatorImpl creator(userDefined);
    // A byte-order mark says only that the text is UTF-16, which it always is.
    if (text.starts_with(L'\uFEFF'))
        text.remove_prefix(1);
    const Reading reading = ReadAsWritten(text, parameters, creator);
    std::optional<std::wstring> reason = ReasonAgainst(reading);
    if (reason) {
        if (why)
            *why = std::move(*reason);
        return E_FAIL;
    }
    reading.values->MakeArguments(list);
    return S_OK;
}

}  // namespace qo::script
