#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qo::script {

// Builds an XML text element by element. Misuse throws qar::Exception; an attribute, text or end while no
// element is open is ignored.
class XmlTextWriter {
public:
    void StartElement(std::wstring_view name);
    void AddAttribute(std::wstring_view name, std::wstring_view value);
    void AddText(std::wstring_view text);
    void AddCData(std::wstring_view text);
    void EndElement();

    // Each closes the elements that are still open. Attribute values stand in apostrophes, but in double
    // quotes in the verbatim form; a fragment has no XML declaration.
    std::wstring GetDocument();
    std::wstring GetFragment();
    std::wstring GetDocumentVerbatim();

private:
    enum class State { Empty, InStartTag, InContent, Closed };

    void Append(std::wstring_view markup);
    void EnterContent();
    void CloseAll();

    // The same document in its two forms.
    std::wstring m_withApostrophes;
    std::wstring m_withQuotes;
    std::vector<std::wstring> m_openElements;
    std::vector<std::wstring> m_attributeNames;
    State m_state = State::Empty;
};

}  // namespace qo::script
