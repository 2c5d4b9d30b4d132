#pragma once

#include <memory>

#include "script/engine/AxEngine.h"
#include "script/engine/AxTextParser.h"

namespace qo::script {

// The VBScript engine that COM gives, with a text parser for its language.
class CAxVBScriptEngine : public CAxEngine {
public:
    HRESULT Create(const AxEngineNames& names) override;

    // The parser belongs to this object, until the next call.
    virtual CAxTextParser* CreateTextParser();

protected:
    static constexpr const wchar_t* kProgId = L"VBScript";

private:
    std::unique_ptr<CAxTextParser> m_ownTextParser;
};

}  // namespace qo::script
