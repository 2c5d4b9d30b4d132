/*
 * Derives a parameter's type code, plug-in name and need for a value from its type text.
 */
#include "script/definition/TemplateParameter.h"

#include <cstdlib>
#include <utility>

namespace qo::script {

TemplateParameter::TemplateParameter(std::wstring parameterName, const std::wstring& type, bool isRequired,
                                     std::wstring defaultText)
    : name(std::move(parameterName)), required(isRequired), defaultValue(std::move(defaultText)) {
    SetType(type);
}

void TemplateParameter::SetType(const std::wstring& type) {
    typeText = type.empty() ? kFileName : type;
    const bool isVarType = typeText.starts_with(kTypeCodeSign);
    // "%8" gives 8, which is VT_BSTR.
    typeCode = isVarType ? _wtoi(typeText.substr(1).c_str()) : kFileOrStore;
    // Reads defaultValue, so that must be set before this runs: "%8" with default "a" is optional,
    // with an empty default required.
    required = !isVarType || defaultValue.empty();
    pluginName = isVarType || typeText == kFileName ? L"" : typeText;
}

}  // namespace qo::script
