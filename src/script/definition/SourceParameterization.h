#pragma once

#include <span>
#include <string>
#include <string_view>

#include "script/definition/ParameterCreator.h"
#include "script/definition/ParameterList.h"

namespace qo::script {

// Reads a "liropluginsourceparameterization" document, with or without its XML declaration, or its bare
// children, and appends one argument for each parameter to the list. `userDefined` makes those for files and
// stores. A text that begins with the declaration, whose first element is the parameterization's with no
// element behind it, or that is one element holding elements, other than a parameter's, is a whole document,
// whose element must be the parameterization's; any other text is bare children. A value that holds an
// element, or a document element among the children, can't be read either, as its text would be lost. The
// result tells only whether the text could be read, and a text that fails leaves the list alone; `why`, when
// given, then gets a sentence for the user. A value that does not fit is the list's error.
HRESULT ParseSourceParameterization(std::wstring_view text, std::span<const TemplateParameter> parameters,
                                    IParameterCreator& userDefined, IParameterList& list,
                                    std::wstring* why = nullptr);

}  // namespace qo::script
