#pragma once

#include <string_view>

#include "script/xml/SaxState.h"

namespace qo::script {

inline constexpr std::wstring_view kXmlDeclaration = L"<?xml version='1.0' encoding='UTF-16'?>";

// Hands the events of `text`, up to its first NUL, to `topState` and its children. E_FAIL when the parser
// reports an error; so it does for any text that does not begin with the XML declaration. The document
// element must match exactly: one of another name is skipped, which is no error. What a state throws passes
// through.
HRESULT ParseXmlText(std::wstring_view text, std::wstring_view documentElement, ISAXState& topState);

}  // namespace qo::script
