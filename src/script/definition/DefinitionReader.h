#pragma once

#include <string>
#include <string_view>

#include "script/definition/IParamSettingsClient.h"

namespace qo::script {

// Reads a "liropluginparameterization" document. The result tells whether it was sound XML whose texts
// (names, types, defaults and the rest) hold no element; what the definition lacks shows in the client. On a
// failure `why`, when given, gets a sentence for the user.
HRESULT ParseDefinitionText(std::wstring_view text, IParamSettingsClient& client,
                            std::wstring* why = nullptr);

}  // namespace qo::script
