#include "script/xml/SaxParse.h"

#include <new>
#include <string>
#include <vector>

#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>

#include "base/StringCompare.h"
#include "script/XmlPlatform.h"
#include "script/xml/GuardedParser.h"
#include "script/xml/InStream.h"
#include "script/xml/SAXErrHandler.h"

namespace qo::script {
namespace {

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

// Routes the parser's events to the state of the innermost open element.
class CSAXHandler final : public xercesc::HandlerBase {
public:
    explicit CSAXHandler(ComPtr<ISAXState> root) : m_open{std::move(root)} {}

    void startElement(const XMLCh* name, xercesc::AttributeList& attributes) override {
        m_open.push_back(m_open.back() ? m_open.back()->GetChildState(name) : nullptr);
        if (m_open.back())
            m_open.back()->Start(attributes);
    }

    void characters(const XMLCh* text, XMLSize_t length) override {
        if (m_open.back())
            m_open.back()->Characters({text, length});
    }

    void endElement(const XMLCh*) override {
        if (m_open.back())
            m_open.back()->End();
        m_open.pop_back();
    }

private:
    std::vector<ComPtr<ISAXState>> m_open;  // Null for an element that is being skipped.
};

// A definition and a parameterization have no use for a document type. Refused before its first declaration,
// one can neither expand entities beyond the text's own size nor switch validation on.
class TextParser final : public GuardedParser<xercesc::SAXParser> {
public:
    // Making the parser allocates, which may fail.
    explicit TextParser(bool& refused) : m_refused(refused) {}

    void doctypeDecl(const xercesc::DTDElementDecl&, const XMLCh*, const XMLCh*, bool, bool) override {
        m_refused = true;
        RefuseText(L"It declares a document type, which the plug-in does not read.");
    }

private:
    bool& m_refused;
};

// The encoding that the XML declaration at the start of the text names, or nothing.
std::wstring_view DeclaredEncoding(std::wstring_view text) {
    text = text.substr(0, text.find(L"?>"));
    const std::size_t name = text.find(L"encoding");
    const std::size_t quote = text.find_first_of(L"'\"", name);
    if (name == std::wstring_view::npos || quote == std::wstring_view::npos)
        return {};
    const std::wstring_view value = text.substr(quote + 1);
    return value.substr(0, value.find(text[quote]));
}

// The parser's words, and where in the caller's text they point.
std::wstring PlacedWords(const CSAXErrHandler& errors, std::size_t addedUnits) {
    CSAXErrHandler::Position at = errors.FirstErrorPosition();
    if (at.line == 1)
        at.column = at.column > addedUnits ? at.column - addedUnits : 1;
    return L"Line " + std::to_wstring(at.line) + L", column " + std::to_wstring(at.column) + L": " +
           errors.FirstError();
}

// Why a parse that failed did, where the parser's own words would mislead.
std::wstring ReasonOf(std::wstring_view text, std::wstring parserWords) {
    if (!text.starts_with(L"<?xml") && !text.starts_with(L'\uFEFF'))
        return L"It does not begin with the XML declaration.";
    const std::wstring_view encoding = DeclaredEncoding(text);
    const auto startsWith = [encoding](std::wstring_view prefix) {
        return pkl::EqualsAsciiNoCase(encoding.substr(0, prefix.size()), prefix);
    };
    if (!encoding.empty() && !startsWith(L"UTF-16") && !startsWith(L"UTF16")) {
        return L"Its XML declaration names the encoding " + std::wstring(encoding) +
               L", but the text arrives as UTF-16.";
    }
    return parserWords;
}

}  // namespace

ComPtr<ISAXState> ISAXStateRootImpl::GetChildState(std::wstring_view name) {
    m_met = name;
    if (IsExpected())
        return m_topState;
    return MakeCom<SkippedTag>(m_otherHoldsElements);
}

HRESULT ParseXmlDocument(std::wstring_view text, ISAXState& prolog, XmlFailure* failure,
                         std::size_t addedUnits) {
    if (!IsXmlPlatformStarted())
        return E_FAIL;
    text = text.substr(0, text.find(L'\0'));
    std::wstring parserWords;
    bool refused = false;
    try {
        CSAXHandler handler{ComPtr<ISAXState>(&prolog)};
        CSAXErrHandler errors;
        TextParser parser(refused);
        parser.setDocumentHandler(&handler);
        // Without one the parser, and so its guard, hears of no declaration.
        parser.setDTDHandler(&handler);
        parser.setErrorHandler(&errors);
        parser.parse(InStream(text));
        if (!errors.HasError())
            return S_OK;
        parserWords = PlacedWords(errors, addedUnits);
    } catch (const xercesc::SAXException& refusal) {
        parserWords = refusal.getMessage() ? refusal.getMessage() : L"";
    } catch (const xercesc::XMLException& problem) {
        parserWords = problem.getMessage() ? problem.getMessage() : L"";
    } catch (const xercesc::OutOfMemoryException&) {
        throw std::bad_alloc();
    }
    if (failure)
        *failure = {ReasonOf(text, std::move(parserWords)), refused};
    return E_FAIL;
}

HRESULT ParseXmlText(std::wstring_view text, std::wstring_view documentElement, ISAXState& topState,
                     std::wstring* why, std::size_t addedUnits) {
    XmlFailure failure;
    const HRESULT result = ParseXmlDocument(text, *MakeCom<ISAXStateRootImpl>(documentElement, topState),
                                            why ? &failure : nullptr, addedUnits);
    if (why && FAILED(result))
        *why = std::move(failure.why);
    return result;
}

}  // namespace qo::script
