#include "script/engine/ToVBSScriptEngine.h"

#include "script/engine/EngineLibrary.h"

namespace qo::script {

HRESULT ToVBSScriptEngine::Create(const AxEngineNames& names) {
    return CreateEngineFromProgId(kProgId, names);
}

HRESULT ToVBSScriptEngine::CreateEngineFromClsid(const CLSID& clsid, const AxEngineNames& names) {
    PrepareForEngine(clsid, names);
    ComPtr<IActiveScript> engine = CreateVBScriptEngineFromDll();
    if (!engine)
        return E_OUTOFMEMORY;
    return SUCCEEDED(AttachEngine(std::move(engine))) ? S_OK : E_FAIL;
}

HRESULT ToVBSScriptEngine::CreateEngineFromProgId(const std::wstring& classText, const AxEngineNames& names) {
    CLSID clsid{};
    const HRESULT result = ClassIdFromText(classText, clsid);
    return SUCCEEDED(result) ? CreateEngineFromClsid(clsid, names) : result;
}

}  // namespace qo::script
