#pragma once

#include <span>
#include <string>
#include <string_view>

#include "script/definition/ParameterCreator.h"
#include "script/definition/ParameterList.h"

namespace qo::script {

// Reads a "liropluginsourceparameterization" document, with or without its XML declaration, or its bare
// children, and appends one argument for each parameter to the list. `userDefined` makes those for files and
// stores. The result tells only whether the text was sound XML, and a text that fails leaves the list alone;
// `why`, when given, then gets a sentence for the user. A value that does not fit is the list's error.
HRESULT ParseSourceParameterization(std::wstring_view text, std::span<const TemplateParameter> parameters,
                                    IParameterCreator& userDefined, IParameterList& list,
                                    std::wstring* why = nullptr);

}  // namespace qo::script
