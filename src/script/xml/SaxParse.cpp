#include "script/xml/SaxParse.h"

#include <new>
#include <vector>

#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>

#include "script/XmlPlatform.h"
#include "script/xml/GuardedParser.h"
#include "script/xml/InStream.h"
#include "script/xml/SAXErrHandler.h"

namespace qo::script {
namespace {

// The state above the document element.
class ISAXStateRootImpl final : public RefCounted<ISAXState> {
public:
    ISAXStateRootImpl(std::wstring_view documentElement, ISAXState& topState) noexcept
        : m_documentElement(documentElement), m_topState(&topState) {}

    ComPtr<ISAXState> GetChildState(std::wstring_view name) override {
        return name == m_documentElement ? m_topState : nullptr;
    }

private:
    std::wstring_view m_documentElement;
    ComPtr<ISAXState> m_topState;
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

}  // namespace

HRESULT ParseXmlText(std::wstring_view text, std::wstring_view documentElement, ISAXState& topState) {
    if (!IsXmlPlatformStarted())
        return E_FAIL;
    text = text.substr(0, text.find(L'\0'));
    try {
        CSAXHandler handler(MakeCom<ISAXStateRootImpl>(documentElement, topState));
        CSAXErrHandler errors;
        GuardedParser<xercesc::SAXParser> parser;
        parser.setDocumentHandler(&handler);
        // Without one the parser, and so its guard, hears of no declaration.
        parser.setDTDHandler(&handler);
        parser.setErrorHandler(&errors);
        parser.parse(InStream(text));
        return errors.HasError() ? E_FAIL : S_OK;
    } catch (const xercesc::SAXException&) {
        return E_FAIL;
    } catch (const xercesc::XMLException&) {
        return E_FAIL;
    } catch (const xercesc::OutOfMemoryException&) {
        throw std::bad_alloc();
    }
}

}  // namespace qo::script
