#pragma once

#include "base/RefCounted.h"
#include "script/engine/ActiveScripting.h"

namespace qo::script {

class CAxEngineRaw;

// The two interfaces through which an engine calls its host, counted as one.
class IScriptSites : public IActiveScriptSite, public IActiveScriptSiteWindow {
public:
    ULONG STDMETHODCALLTYPE AddRef() override = 0;
    ULONG STDMETHODCALLTYPE Release() override = 0;

protected:
    virtual ~IScriptSites() = default;
};

// Passes an engine's calls on to its host object and lets no exception back. An engine may hold it longer
// than the host lives; it then answers E_UNEXPECTED.
class ScriptSite final : public RefCounted<IScriptSites> {
public:
    explicit ScriptSite(CAxEngineRaw& host) noexcept : m_host(&host) {}

    void Disconnect() noexcept { m_host = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;

    HRESULT STDMETHODCALLTYPE GetLCID(LCID* locale) override;
    HRESULT STDMETHODCALLTYPE GetItemInfo(LPCOLESTR name, DWORD mask, IUnknown** item,
                                          ITypeInfo** type) override;
    HRESULT STDMETHODCALLTYPE GetDocVersionString(BSTR* version) override;
    HRESULT STDMETHODCALLTYPE OnScriptTerminate(const VARIANT* result, const EXCEPINFO* exception) override;
    HRESULT STDMETHODCALLTYPE OnStateChange(SCRIPTSTATE state) override;
    HRESULT STDMETHODCALLTYPE OnScriptError(IActiveScriptError* error) override;
    HRESULT STDMETHODCALLTYPE OnEnterScript() override;
    HRESULT STDMETHODCALLTYPE OnLeaveScript() override;

    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL enable) override;

private:
    template <class Operation, class... Arguments>
    HRESULT Forward(Operation operation, Arguments&&... arguments) noexcept;

    CAxEngineRaw* m_host;
};

}  // namespace qo::script
