#include "script/engine/ScriptSite.h"

#include <type_traits>

#include "dispatch/Guard.h"
#include "script/engine/AxEngineRaw.h"

namespace qo::script {

template <class Operation, class... Arguments>
HRESULT ScriptSite::Forward(Operation operation, Arguments&&... arguments) noexcept {
    if (!m_host)
        return E_UNEXPECTED;
    return dispatch::Guard([&] {
        if constexpr (std::is_void_v<std::invoke_result_t<Operation, CAxEngineRaw*, Arguments...>>) {
            (m_host->*operation)(arguments...);
            return S_OK;
        } else {
            return (m_host->*operation)(arguments...);
        }
    });
}

HRESULT ScriptSite::QueryInterface(REFIID id, void** out) {
    return AnswerQuery<IActiveScriptSite, IActiveScriptSiteWindow>(
        this, id == IID_IUnknown ? pkl::IidOf<IActiveScriptSite>() : id, out);
}

HRESULT ScriptSite::GetLCID(LCID* locale) {
    return locale ? Forward(&CAxEngineRaw::GetLCID, *locale) : E_POINTER;
}

HRESULT ScriptSite::GetItemInfo(LPCOLESTR name, DWORD mask, IUnknown** item, ITypeInfo** type) {
    return Forward(&CAxEngineRaw::GetItemInfo, name ? name : L"", mask, item, type);
}

HRESULT ScriptSite::GetDocVersionString(BSTR* version) {
    return Forward(&CAxEngineRaw::GetDocVersionString, version);
}

HRESULT ScriptSite::OnScriptTerminate(const VARIANT* result, const EXCEPINFO* exception) {
    return Forward(&CAxEngineRaw::OnScriptTerminate, result, exception);
}

HRESULT ScriptSite::OnStateChange(SCRIPTSTATE state) {
    return Forward(&CAxEngineRaw::EnterState, state);
}

HRESULT ScriptSite::OnScriptError(IActiveScriptError* error) {
    return error ? Forward(&CAxEngineRaw::OnScriptError, *error) : E_POINTER;
}

HRESULT ScriptSite::OnEnterScript() {
    return Forward(&CAxEngineRaw::OnEnterScript);
}

HRESULT ScriptSite::OnLeaveScript() {
    return Forward(&CAxEngineRaw::OnLeaveScript);
}

HRESULT ScriptSite::GetWindow(HWND* window) {
    return window ? Forward(&CAxEngineRaw::GetWindow, *window) : E_POINTER;
}

HRESULT ScriptSite::EnableModeless(BOOL enable) {
    return Forward(&CAxEngineRaw::EnableModeless, enable != FALSE);
}

}  // namespace qo::script
