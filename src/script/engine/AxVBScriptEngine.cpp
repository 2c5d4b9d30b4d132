#include "script/engine/AxVBScriptEngine.h"

#include "script/engine/AxVBScriptTextParser.h"

namespace qo::script {

HRESULT CAxVBScriptEngine::Create(const AxEngineNames& names) {
    SetTextParser(CreateTextParser());
    return CreateByProgId(kProgId, names);
}

CAxTextParser* CAxVBScriptEngine::CreateTextParser() {
    m_ownTextParser = std::make_unique<CAxVBScriptTextParser>();
    return m_ownTextParser.get();
}

}  // namespace qo::script
