#pragma once

#include <memory>
#include <string>
#include <utility>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/sax/SAXException.hpp>

namespace qo::script {

// Owns a parsed document, or none.
class XercesDOMParserHelper {
public:
    explicit XercesDOMParserHelper(xercesc::DOMDocument* adopted = nullptr) noexcept : m_document(adopted) {}
    virtual ~XercesDOMParserHelper() = default;

    xercesc::DOMDocument* GetDocument() const noexcept { return m_document.get(); }
    const xercesc::DOMElement* GetRootElement() const;

private:
    struct Releaser {
        void operator()(xercesc::DOMDocument* document) const noexcept;
    };

    std::unique_ptr<xercesc::DOMDocument, Releaser> m_document;
};

// The document of one XML file.
class XercesDOMFileParser final : public XercesDOMParserHelper {
public:
    // Throws a SAXException at the first error, and whatever else Xerces throws.
    explicit XercesDOMFileParser(const wchar_t* path);
};

// Walks over sibling elements: those of exactly one name, or all when the name is empty.
class DOMElementCursor {
public:
    // The end.
    DOMElementCursor() = default;
    // Starts at `first`, even if it is no element, when its name matches.
    explicit DOMElementCursor(const xercesc::DOMNode* first, std::wstring name = {});
    // A null parent has no children.
    static DOMElementCursor ChildrenOf(const xercesc::DOMNode* parent, std::wstring name = {});

    const xercesc::DOMNode* operator*() const noexcept { return m_node; }
    DOMElementCursor& operator++();
    bool operator==(const DOMElementCursor& other) const noexcept { return m_node == other.m_node; }

private:
    bool NameMatches() const { return m_name.empty() || m_name == m_node->getNodeName(); }

    const xercesc::DOMNode* m_node = nullptr;
    std::wstring m_name;
};

// Null when there is none, and for a null argument.
const xercesc::DOMElement* GetFirstChildElement(const xercesc::DOMNode* parent);
const xercesc::DOMElement* GetFirstChildElement(const xercesc::DOMNode* parent, const wchar_t* name);

}  // namespace qo::script
