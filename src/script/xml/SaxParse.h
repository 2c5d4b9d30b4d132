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

// Hands the events of `text`, up to its first NUL, to the state that `prolog` gives for the document element
// by its name, and to that state's children. E_FAIL when the parser reports an error; so it does for any text
// that does not begin with the XML declaration, and for one that declares a document type. What a state
// throws passes through. On a failure `failure`, when given, says why; the first `addedUnits` of the first
// line are the caller's own, and no position in it counts them.
HRESULT ParseXmlDocument(std::wstring_view text, ISAXState& prolog, XmlFailure* failure = nullptr,
                         std::size_t addedUnits = 0);

// As ParseXmlDocument, for a document element that must match `documentElement` exactly: one of another name
// is skipped, which is no error. On a failure `why`, when given, gets the sentence for the user.
HRESULT ParseXmlText(std::wstring_view text, std::wstring_view documentElement, ISAXState& topState,
                     std::wstring* why = nullptr, std::size_t addedUnits = 0);

}  // namespace qo::script
