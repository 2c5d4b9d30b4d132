#pragma once

#include "base/ComPtr.h"
#include "script/IScriptStarter.h"

namespace qo::qar::liroImpl {
class ILiroPluginImpl;
}

namespace qo::script {

class ScriptStarter {
public:
    // The starter holds a reference on `plugin`, and keeps COM initialised on this thread while it lives.
    static ComPtr<IScriptStarter> Create(qar::liroImpl::ILiroPluginImpl* plugin);
};

}  // namespace qo::script
