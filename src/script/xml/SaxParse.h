#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "script/xml/SaxState.h"

namespace qo::script {

inline constexpr std::wstring_view kXmlDeclaration = L"<?xml version='1.0' encoding='UTF-16'?>";

// Hands the events of `text`, up to its first NUL, to `topState` and its children. E_FAIL when the parser
// reports an error; so it does for any text that does not begin with the XML declaration, and for one that
// declares a document type. The document element must match exactly: one of another name is skipped, which is
// no error. What a state throws passes through. On a failure `why`, when given, gets a sentence for the user;
// the first `addedUnits` of the first line are the caller's own, and no position in it counts them.
HRESULT ParseXmlText(std::wstring_view text, std::wstring_view documentElement, ISAXState& topState,
                     std::wstring* why = nullptr, std::size_t addedUnits = 0);

}  // namespace qo::script
