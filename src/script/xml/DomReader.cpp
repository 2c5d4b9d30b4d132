/*
 * Loads an XML file into a DOM document with an owner, and steps through its elements. A parse
 * either yields a whole document or throws, so no half-read one gets out. All walking rests on
 * ElementFrom, which passes over text, comments and other nodes between elements.
 */
#include "script/xml/DomReader.h"

#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>

#include "script/xml/GuardedParser.h"

namespace qo::script {
namespace {

// Ends a parse at its first error.
class ErrorHandlerHelper final : public xercesc::ErrorHandler {
public:
    void warning(const xercesc::SAXParseException&) override {}
    void error(const xercesc::SAXParseException& problem) override { throw problem; }
    void fatalError(const xercesc::SAXParseException& problem) override { throw problem; }
    void resetErrors() override {}
};

xercesc::DOMDocument* ParseFile(const wchar_t* path) {
    // Declared before the parser, which keeps a pointer to it, so that it is destroyed after it.
    ErrorHandlerHelper errors;
    GuardedParser<xercesc::XercesDOMParser> parser;
    parser.setErrorHandler(&errors);
    parser.parse(xercesc::LocalFileInputSource(path));
    // Without adopting it, the document would go down with the parser at the end of this function.
    return parser.adoptDocument();
}

const xercesc::DOMNode* ElementFrom(const xercesc::DOMNode* node) {
    while (node && node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
        node = node->getNextSibling();
    return node;
}

}  // namespace

const xercesc::DOMElement* XercesDOMParserHelper::GetRootElement() const {
    return GetFirstChildElement(m_document.get());
}

void XercesDOMParserHelper::Releaser::operator()(xercesc::DOMDocument* document) const noexcept {
    try {
        document->release();
    } catch (...) {
        // The owner is being destroyed, and has nobody to tell.
    }
}

XercesDOMFileParser::XercesDOMFileParser(const wchar_t* path) : XercesDOMParserHelper(ParseFile(path)) {}

DOMElementCursor::DOMElementCursor(const xercesc::DOMNode* first, std::wstring name)
    : m_node(first), m_name(std::move(name)) {
    // A first node of another name is only a starting point: move on to the next match, or to the
    // end.
    if (m_node && !NameMatches())
        ++*this;
}

DOMElementCursor DOMElementCursor::ChildrenOf(const xercesc::DOMNode* parent, std::wstring name) {
    return DOMElementCursor(GetFirstChildElement(parent), std::move(name));
}

DOMElementCursor& DOMElementCursor::operator++() {
    // At the end this does nothing, so a finished cursor may be advanced again.
    while (m_node) {
        m_node = ElementFrom(m_node->getNextSibling());
        if (m_node && NameMatches())
            break;
    }
    return *this;
}

const xercesc::DOMElement* GetFirstChildElement(const xercesc::DOMNode* parent) {
    // The cast holds because ElementFrom returns an element or null.
    return static_cast<const xercesc::DOMElement*>(parent ? ElementFrom(parent->getFirstChild()) : nullptr);
}

const xercesc::DOMElement* GetFirstChildElement(const xercesc::DOMNode* parent, const wchar_t* name) {
    // To the cursor an empty name means every element, so it must be caught here or the first
    // child of any name would be returned.
    if (!name || !*name)
        return nullptr;
    return static_cast<const xercesc::DOMElement*>(*DOMElementCursor::ChildrenOf(parent, name));
}

}  // namespace qo::script
