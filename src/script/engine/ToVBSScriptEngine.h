#pragma once

#include "script/engine/AxVBScriptEngine.h"

namespace qo::script {

// The engine that runs users' scripts. It comes straight from the library that EngineLibrary.h chooses, and
// has no text parser.
class ToVBSScriptEngine : public CAxVBScriptEngine {
public:
    static std::unique_ptr<CAxEngine> CreateObject() { return std::make_unique<ToVBSScriptEngine>(); }

    HRESULT Create(const AxEngineNames& names) override;

    // The class id is only recorded; the engine is always VBScript's. E_OUTOFMEMORY when there is none.
    virtual HRESULT CreateEngineFromClsid(const CLSID& clsid, const AxEngineNames& names);
    virtual HRESULT CreateEngineFromProgId(const std::wstring& classText, const AxEngineNames& names);
};

}  // namespace qo::script
