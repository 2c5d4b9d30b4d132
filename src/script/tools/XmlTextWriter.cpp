/*
 * Append sends markup to two strings at once, and only attribute values are written to each
 * separately, so both stay the same document with different quoting. The state decides what may
 * follow: a start tag stays unfinished until text, CDATA, a child or the end completes it, and
 * once the root has ended no element may start. Reading a result ends the open elements, so after
 * a root was started it also finishes the document.
 */
#include "script/tools/XmlTextWriter.h"

#include <algorithm>

#include "hostapi/QarException.h"
#include "script/xml/SaxParse.h"

namespace qo::script {
namespace {

using qar::Exception;

void Refuse(bool misuse, const wchar_t* text, std::int32_t code = Exception::kInvalidArgument) {
    if (misuse)
        throw Exception(text, code);
}

bool HasBlank(std::wstring_view name) {
    return name.find(L' ') != std::wstring_view::npos;
}

// Replaces those of the five reserved characters that are in `special`.
std::wstring Escaped(std::wstring_view text, std::wstring_view special) {
    constexpr std::wstring_view kReserved = L"<>&\"'";
    // In the order of kReserved, whose index picks the entity. `special` may hold only characters
    // from kReserved, since any other would have no index here.
    constexpr const wchar_t* kEntities[] = {L"&lt;", L"&gt;", L"&amp;", L"&quot;", L"&apos;"};
    std::wstring escaped;
    for (const wchar_t unit : text) {
        if (special.find(unit) == std::wstring_view::npos)
            escaped += unit;
        else
            escaped += kEntities[kReserved.find(unit)];
    }
    return escaped;
}

}  // namespace

void XmlTextWriter::StartElement(std::wstring_view name) {
    Refuse(m_state == State::Closed, L"(46): tried to create a second root elemenet. not allowed in XML!",
           Exception::kUnexpected);
    // Both checks come before the first change, so a refused name leaves the writer as it was.
    Refuse(HasBlank(name), L"(51): illegal tagName");
    EnterContent();
    // The closing bracket is left out, because attributes may still follow; EnterContent or
    // EndElement supplies it.
    Append(L'<' + m_openElements.emplace_back(name));
    // Names must differ only within one element, and the parent can take no more attributes once a
    // child has started.
    m_attributeNames.clear();
    m_state = State::InStartTag;
}

void XmlTextWriter::AddAttribute(std::wstring_view name, std::wstring_view value) {
    if (m_openElements.empty())
        return;
    // Stricter than XML, which tells case apart: after "id", "ID" is refused too.
    const auto isSame = [name](const std::wstring& used) { return pkl::EqualsNoCase(used, name); };
    Refuse(m_state != State::InStartTag, L"(75): wrong place for attribute");
    Refuse(HasBlank(name), L"(78): illegal attribute name");
    Refuse(std::ranges::any_of(m_attributeNames, isSame), L"(94): attribute name already used");
    Append(L' ' + m_attributeNames.emplace_back(name) + L'=');
    // Each form must escape the mark that encloses it. For the value a'b"c this one escapes both
    // marks, the other only the double quote.
    m_withApostrophes += L'\'' + Escaped(value, L"<&\"'") + L'\'';
    m_withQuotes += L'"' + Escaped(value, L"<&\"") + L'"';
}

void XmlTextWriter::AddText(std::wstring_view text) {
    if (m_openElements.empty())
        return;
    EnterContent();
    Append(Escaped(text, L"<>&\""));
}

void XmlTextWriter::AddCData(std::wstring_view text) {
    if (m_openElements.empty())
        return;
    // This sequence would end the section early and turn the rest into markup.
    Refuse(text.find(L"]]>") != std::wstring_view::npos, L"(136): invalid cdata string");
    EnterContent();
    Append(L"<![CDATA[" + std::wstring(text) + L"]]>");
}

void XmlTextWriter::EndElement() {
    if (m_openElements.empty())
        return;
    // AddText enters the content even with an empty text, so such an element gets a full end tag,
    // not the short form.
    Append(m_state == State::InStartTag ? L"/>" : L"</" + m_openElements.back() + L'>');
    m_openElements.pop_back();
    m_state = m_openElements.empty() ? State::Closed : State::InContent;
}

std::wstring XmlTextWriter::GetDocument() {
    return std::wstring(kXmlDeclaration) + GetFragment();
}

std::wstring XmlTextWriter::GetFragment() {
    CloseAll();
    return m_withApostrophes;
}

std::wstring XmlTextWriter::GetDocumentVerbatim() {
    CloseAll();
    return std::wstring(kXmlDeclaration) + m_withQuotes;
}

void XmlTextWriter::Append(std::wstring_view markup) {
    m_withApostrophes += markup;
    m_withQuotes += markup;
}

void XmlTextWriter::EnterContent() {
    if (m_state == State::InStartTag)
        Append(L">");
    m_state = State::InContent;
}

void XmlTextWriter::CloseAll() {
    while (!m_openElements.empty())
        EndElement();
}

}  // namespace qo::script
