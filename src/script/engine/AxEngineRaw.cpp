#include "script/engine/AxEngineRaw.h"

#include <vector>

#include "dispatch/StringTable.h"
#include "script/engine/ApplicationObject.h"
#include "script/engine/ComServers.h"
#include "script/engine/ExceptionInfo.h"

namespace qo::script {
namespace {

constexpr DWORDLONG kCodeItemSourceContext = 13;

}  // namespace

CAxEngineRaw::CAxEngineRaw() : m_site(MakeCom<ScriptSite>(*this)) {}

CAxEngineRaw::~CAxEngineRaw() {
    // The derived classes are gone, so an error in a script's last code could only end in a message box.
    m_site->Disconnect();
    CloseEngine();
}

HRESULT CAxEngineRaw::CreateByClsid(CLSID clsid, const AxEngineNames& names) {
    PrepareForEngine(clsid, names);
    ComPtr<IUnknown> object;
    ComPtr<IActiveScript> engine;
    HRESULT result = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, object.PutVoid());
    if (SUCCEEDED(result))
        result = OleRun(object.Get());
    if (SUCCEEDED(result))
        result = object->QueryInterface(pkl::IidOf<IActiveScript>(), engine.PutVoid());
    return SUCCEEDED(result) ? AttachEngine(std::move(engine)) : result;
}

HRESULT CAxEngineRaw::CreateByProgId(const std::wstring& classText, const AxEngineNames& names) {
    CLSID clsid{};
    const HRESULT result = ClassIdFromText(classText, clsid);
    return SUCCEEDED(result) ? CreateByClsid(clsid, names) : result;
}

HRESULT CAxEngineRaw::RecreateEngine() {
    return CreateByClsid(m_clsid, {m_name, m_secondName});
}

void CAxEngineRaw::CloseEngine() noexcept {
    if (m_engine)
        m_engine->Close();
    m_engine.Reset();
    m_parser.Reset();
    m_state = SCRIPTSTATE_UNINITIALIZED;
}

void CAxEngineRaw::PrepareForEngine(const CLSID& clsid, const AxEngineNames& names) {
    CloseEngine();
    m_parsing = false;
    m_name = names.name ? *names.name : dispatch::MessageText(dispatch::kMsgUnnamedEngine);
    m_secondName = names.secondName.value_or(m_name);
    m_clsid = clsid;
}

HRESULT CAxEngineRaw::AttachEngine(ComPtr<IActiveScript> engine) {
    m_engine = std::move(engine);
    HRESULT result = m_engine->QueryInterface(pkl::IidOf<IActiveScriptParse64>(), m_parser.PutVoid());
    if (SUCCEEDED(result))
        result = InitNew();
    return SUCCEEDED(result) ? m_engine->SetScriptSite(m_site.Get()) : result;
}

void CAxEngineRaw::SetParentWindow(HWND parent, bool windowAllowed) noexcept {
    m_parentWindow = parent;
    m_windowAllowed = windowAllowed;
}

HRESULT CAxEngineRaw::AddEngineNamedItem(LPCOLESTR name, DWORD flags) {
    return m_engine ? m_engine->AddNamedItem(name, flags) : E_UNEXPECTED;
}

HRESULT CAxEngineRaw::AddTypeLib(REFGUID library, DWORD major, DWORD minor, DWORD flags) {
    return m_engine ? m_engine->AddTypeLib(library, major, minor, flags) : E_UNEXPECTED;
}

HRESULT CAxEngineRaw::GetScriptDispatch(LPCOLESTR itemName, IDispatch** dispatch) {
    return m_engine ? m_engine->GetScriptDispatch(itemName, dispatch) : E_UNEXPECTED;
}

HRESULT CAxEngineRaw::GetCurrentScriptThreadID(SCRIPTTHREADID* thread) {
    return m_engine ? m_engine->GetCurrentScriptThreadID(thread) : E_UNEXPECTED;
}

HRESULT CAxEngineRaw::GetScriptThreadID(DWORD systemThread, SCRIPTTHREADID* thread) {
    return m_engine ? m_engine->GetScriptThreadID(systemThread, thread) : E_UNEXPECTED;
}

HRESULT CAxEngineRaw::GetScriptThreadState(SCRIPTTHREADID thread, SCRIPTTHREADSTATE* state) {
    return m_engine ? m_engine->GetScriptThreadState(thread, state) : E_UNEXPECTED;
}

HRESULT CAxEngineRaw::InterruptScriptThread(SCRIPTTHREADID thread, const EXCEPINFO* exception, DWORD flags) {
    return m_engine ? m_engine->InterruptScriptThread(thread, exception, flags) : E_UNEXPECTED;
}

HRESULT CAxEngineRaw::Clone(IActiveScript** clone) {
    return m_engine ? m_engine->Clone(clone) : E_UNEXPECTED;
}

HRESULT CAxEngineRaw::SetScriptState(SCRIPTSTATE state) {
    return m_engine ? m_engine->SetScriptState(state) : E_UNEXPECTED;
}

HRESULT CAxEngineRaw::InitNew() {
    return m_parser ? m_parser->InitNew() : E_UNEXPECTED;
}

HRESULT CAxEngineRaw::AddScriptlet(LPCOLESTR defaultName, LPCOLESTR code, LPCOLESTR itemName,
                                   LPCOLESTR subItemName, LPCOLESTR eventName, LPCOLESTR delimiter,
                                   DWORDLONG sourceContext, ULONG firstLine, DWORD flags, BSTR* name,
                                   EXCEPINFO* exception) {
    if (!m_parser)
        return E_UNEXPECTED;
    m_parsing = true;
    const HRESULT result =
        m_parser->AddScriptlet(defaultName, code, itemName, subItemName, eventName, delimiter, sourceContext,
                               firstLine, flags, name, exception);
    m_parsing = false;
    return result;
}

HRESULT CAxEngineRaw::ParseScriptText(LPCOLESTR code, LPCOLESTR itemName, IUnknown* context,
                                      LPCOLESTR delimiter, DWORDLONG sourceContext, ULONG firstLine,
                                      DWORD flags, VARIANT* result, EXCEPINFO* exception) {
    if (!m_parser)
        return E_UNEXPECTED;
    m_parsing = true;
    const HRESULT parsed = m_parser->ParseScriptText(code, itemName, context, delimiter, sourceContext,
                                                     firstLine, flags, result, exception);
    m_parsing = false;
    return parsed;
}

HRESULT CAxEngineRaw::InvokeProcedure(std::wstring name, DISPPARAMS arguments, VARIANT* result) {
    ComPtr<IDispatch> script;
    GetScriptDispatch(nullptr, script.Put());
    if (!script)
        return E_UNEXPECTED;
    LPOLESTR names = name.data();
    DISPID id = DISPID_UNKNOWN;
    if (const HRESULT found = script->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_NEUTRAL, &id); FAILED(found))
        return found;
    return script->Invoke(id, IID_NULL, LOCALE_NEUTRAL, DISPATCH_METHOD, &arguments, result, nullptr,
                          nullptr);
}

void CAxEngineRaw::CallProcedure(const std::wstring& name, std::span<const Variant> arguments) {
    std::vector<Variant> lastFirst(arguments.rbegin(), arguments.rend());
    InvokeProcedure(name, {lastFirst.data(), nullptr, static_cast<UINT>(lastFirst.size()), 0}, nullptr);
}

AxCodeItemResult CAxEngineRaw::AddCodeItem(const std::wstring& itemName, const std::wstring& code,
                                           ComPtr<IDispatch>& dispatch, bool hostManagesSource) {
    dispatch.Reset();
    if (!m_parser)
        return AxCodeItemResult::NoParser;
    if (FAILED(AddEngineNamedItem(itemName.c_str(), SCRIPTITEM_ISVISIBLE | SCRIPTITEM_CODEONLY)))
        return AxCodeItemResult::NameRefused;

    const DWORD flags = hostManagesSource ? SCRIPTTEXT_HOSTMANAGESSOURCE : SCRIPTTEXT_ISPERSISTENT;
    Variant result;
    ExceptionInfo exception;
    if (FAILED(m_parser->ParseScriptText(code.c_str(), itemName.c_str(), nullptr, nullptr,
                                         kCodeItemSourceContext, 0, flags, &result, &exception)))
        return AxCodeItemResult::CodeRefused;
    if (FAILED(GetScriptDispatch(itemName.c_str(), dispatch.Put())))
        return AxCodeItemResult::NoDispatch;
    return AxCodeItemResult::Added;
}

std::wstring CAxEngineRaw::GetErrorText(const AxSCRIPTERRORINFO& error) const {
    std::wstring text = dispatch::MessageText(dispatch::kMsgErrorPosition, error.line, error.character);
    if (!error.sourceLine.empty())
        text += dispatch::MessageText(dispatch::kMsgErrorSourceLine) + error.sourceLine;
    if (!error.description.empty())
        text += dispatch::MessageText(dispatch::kMsgErrorDescription) + error.description;
    return text;
}

HRESULT CAxEngineRaw::GetLCID(LCID& locale) {
    locale = LOCALE_NEUTRAL;
    return S_OK;
}

HRESULT CAxEngineRaw::OnScriptError(IActiveScriptError& error) {
    ShowMessage(GetErrorText({error, m_parsing}));
    return S_OK;
}

HRESULT CAxEngineRaw::GetWindow(HWND& window) {
    window = nullptr;
    if (!m_windowAllowed)
        return E_FAIL;
    const HWND mainWindow = GetMainWindow();
    const HWND owner = mainWindow ? mainWindow : m_parentWindow;
    if (!owner)
        return E_FAIL;
    const HWND popup = GetLastActivePopup(owner);
    window = popup ? popup : owner;
    return S_OK;
}

HRESULT CAxEngineRaw::EnableModeless(bool enable) {
    IApplicationObject* const application = GetApplicationObject();
    if (!application)
        return E_FAIL;
    application->EnableModeless(enable);
    return S_OK;
}

void CAxEngineRaw::ShowMessage(const std::wstring& text) {
    MessageBoxW(GetMainWindow(), text.c_str(), L"Liro", MB_OK | MB_ICONEXCLAMATION);
}

void CAxEngineRaw::EnterState(SCRIPTSTATE state) {
    m_state = state;
    OnStateChange(state);
}

}  // namespace qo::script
