#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "script/xml/SaxState.h"

namespace qo::script {

inline constexpr std::wstring_view kXmlDeclaration = L"<?xml version='1.0' encoding='UTF-16'?>";

// Why a parse failed.
struct XmlFailure {
    std::wstring why;  // A sentence for the user.
    // The text declares a document type, which no text that the plug-in reads may: no other framing of it can
    // be read either.
    bool refused = false;
};

// The state above the document element. It lets in only the element named `documentElement` exactly, which
// gets `topState`; one of another name is skipped with all that it holds. It notes which one the text has.
// The caller keeps the name alive.
class ISAXStateRootImpl final : public RefCounted<ISAXState> {
public:
    ISAXStateRootImpl(std::wstring_view documentElement, ISAXState& topState) noexcept
        : m_documentElement(documentElement), m_topState(&topState) {}

    ComPtr<ISAXState> GetChildState(std::wstring_view name) override;

    // The document element as the text names it; empty while the parse has met none.
    const std::wstring& DocumentElement() const noexcept { return m_met; }
    bool IsExpected() const noexcept { return m_met == m_documentElement; }
    // Whether a document element of another name holds elements.
    bool OtherHoldsElements() const noexcept { return m_otherHoldsElements; }

private:
    std::wstring_view m_documentElement;
    ComPtr<ISAXState> m_topState;
    std::wstring m_met;
    bool m_otherHoldsElements = false;
};

// Hands the events of `text`, up to its first NUL, to the state that `prolog` gives for the document element
// by its name, and to that state's children. E_FAIL when the parser reports an error; so it does for any text
// that does not begin with the XML declaration, for one that declares a document type, and for one that a
// state refuses (RefuseText). What else a state throws passes through. On a failure `failure`, when given,
// says why; the first `addedUnits` of the first line are the caller's own, and no position in it counts them.
HRESULT ParseXmlDocument(std::wstring_view text, ISAXState& prolog, XmlFailure* failure = nullptr,
                         std::size_t addedUnits = 0);

// As ParseXmlDocument, for a document element that must match `documentElement` exactly: one of another name
// is skipped, which is no error. On a failure `why`, when given, gets the sentence for the user.
HRESULT ParseXmlText(std::wstring_view text, std::wstring_view documentElement, ISAXState& topState,
                     std::wstring* why = nullptr, std::size_t addedUnits = 0);

}  // namespace qo::script
