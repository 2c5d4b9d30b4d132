#include "script/engine/VbsContext.h"

#include <new>
#include <utility>

#include "script/engine/ExceptionInfo.h"
#include "script/engine/ScriptText.h"

namespace qo::script {

CVbsContext::CVbsContext(IVBSErrorClient* errorClient, EngineFactory engineFactory) noexcept
    : m_errorClient(errorClient), m_engineFactory(engineFactory) {}

bool CVbsContext::CreateEngine(bool windowAllowed) {
    Close();
    m_engine = m_engineFactory();
    if (!m_engine)
        return false;
    m_engine->SetParentWindow(nullptr, windowAllowed);
    if (FAILED(m_engine->Create({})))
        return false;
    if (m_errorClient)
        m_engine->SetCallback([this](const AxNotification& what) { return OnNotification(what); });
    return true;
}

void CVbsContext::SetScriptText(std::wstring text, bool hostManagesSource) noexcept {
    m_scriptText = std::move(text);
    m_scriptFileName.clear();
    m_hostManagesSource = hostManagesSource;
}

bool CVbsContext::LoadScript(const std::wstring& path) {
    const FileHandle file = OpenScriptFile(path);
    if (!file)
        return false;
    m_scriptText.clear();
    try {
        auto script = ReadScriptText(file.get());
        if (!script)
            return false;
        m_scriptFileName = path;
        if (script->fileSize > 1)
            m_scriptText = std::move(script->text);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool CVbsContext::AddNamedItem(const std::wstring& name, IUnknown* object, bool globalMembers,
                               bool isSource) {
    const DWORD flags = SCRIPTITEM_ISVISIBLE | (globalMembers ? SCRIPTITEM_GLOBALMEMBERS : 0) |
                        (isSource ? SCRIPTITEM_ISSOURCE : 0);
    return m_engine && m_engine->AddNamedItem(name, object, flags, /*addNow=*/true, /*holdsReference=*/false);
}

bool CVbsContext::AddTypeLib(REFGUID library, WORD major, WORD minor) {
    return m_engine && SUCCEEDED(m_engine->AddTypeLib(library, major, minor, 0));
}

bool CVbsContext::Parse() {
    if (!m_engine)
        return false;
    m_engine->ClearNamedItems();
    return SUCCEEDED(m_engine->ParseScript(m_scriptText, nullptr, &m_parseValue, /*registerItems=*/false,
                                           m_hostManagesSource));
}

bool CVbsContext::Start() {
    return m_engine && SUCCEEDED(m_engine->Start(/*registerItems=*/false));
}

bool CVbsContext::CallProcedure(const std::wstring& name, const DISPPARAMS* arguments, VARIANT* result) {
    return m_engine &&
           SUCCEEDED(m_engine->InvokeProcedure(name, arguments ? *arguments : DISPPARAMS{}, result));
}

bool CVbsContext::Stop() {
    if (!m_engine)
        return true;
    ExceptionInfo exception;
    exception.wCode = 1;
    exception.bstrDescription = Bstr(L"").Detach();
    return SUCCEEDED(m_engine->InterruptScriptThread(SCRIPTTHREADID_ALL, &exception, 0));
}

bool CVbsContext::Close() {
    return !m_engine || SUCCEEDED(m_engine->CloseScript());
}

AxErrorAnswer CVbsContext::OnNotification(const AxNotification& notification) {
    if (notification.code == AxNotification::ScriptError) {
        const AxSCRIPTERRORINFO& error = *notification.error;
        std::wstring message = error.description.empty() ? L"Error" : error.description;
        if (!error.sourceLine.empty())
            message += L"\nSource line: " + error.sourceLine;
        m_errorClient->OnScriptError({.context = this,
                                      .line = static_cast<std::int32_t>(error.line + 1),
                                      .column = error.character - 1,
                                      .message = message});
    }
    return kNoErrorAnswer;
}

}  // namespace qo::script
