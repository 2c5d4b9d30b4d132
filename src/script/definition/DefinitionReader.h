#pragma once

#include <string_view>

#include "script/definition/IParamSettingsClient.h"

namespace qo::script {

// Reads a "liropluginparameterization" document. The result tells only whether it was sound XML; what the
// definition lacks shows in the client.
HRESULT ParseDefinitionText(std::wstring_view text, IParamSettingsClient& client);

}  // namespace qo::script
