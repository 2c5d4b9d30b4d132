#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>

#include "base/Variant.h"
#include "script/engine/AxScriptErrorInfo.h"
#include "script/engine/ScriptSite.h"

namespace qo::script {

// Without a name an engine is "Unbenannt"; without a second name that is the name.
struct AxEngineNames {
    std::optional<std::wstring> name;
    std::optional<std::wstring> secondName;
};

// The step of AddCodeItem that failed.
enum class AxCodeItemResult { Added = 0, NoParser = -1, NameRefused = -2, CodeRefused = -3, NoDispatch = -4 };

// Owns one Active Scripting engine and gives the plainest answers to its calls. It is used on the thread that
// created the engine.
class CAxEngineRaw {
public:
    CAxEngineRaw();
    CAxEngineRaw(const CAxEngineRaw&) = delete;
    CAxEngineRaw& operator=(const CAxEngineRaw&) = delete;
    virtual ~CAxEngineRaw();

    // Each closes the engine that was there, and has COM make a new one.
    HRESULT CreateByClsid(CLSID clsid, const AxEngineNames& names = {});
    HRESULT CreateByProgId(const std::wstring& classText, const AxEngineNames& names = {});
    HRESULT RecreateEngine();
    void CloseEngine() noexcept;

    bool IsCreated() const noexcept { return static_cast<bool>(m_engine); }
    IActiveScript* GetActiveScript() const noexcept { return m_engine.Get(); }
    const CLSID& GetClsid() const noexcept { return m_clsid; }
    // What the engine last reported.
    SCRIPTSTATE GetScriptState() const noexcept { return m_state; }
    const std::wstring& GetName() const noexcept { return m_name; }
    void SetName(std::wstring name) noexcept { m_name = std::move(name); }
    const std::wstring& GetSecondName() const noexcept { return m_secondName; }
    void SetSecondName(std::wstring name) noexcept { m_secondName = std::move(name); }

    // `parent` owns a script's message boxes when the thread has no main window.
    void SetParentWindow(HWND parent, bool windowAllowed) noexcept;
    // The window belongs to the host program, so the thread's active one stands for it.
    static HWND GetMainWindow() noexcept { return GetActiveWindow(); }

    // The engine's own methods; without an engine they answer E_UNEXPECTED.
    HRESULT AddEngineNamedItem(LPCOLESTR name, DWORD flags);
    HRESULT AddTypeLib(REFGUID library, DWORD major, DWORD minor, DWORD flags);
    HRESULT GetScriptDispatch(LPCOLESTR itemName, IDispatch** dispatch);
    HRESULT GetCurrentScriptThreadID(SCRIPTTHREADID* thread);
    HRESULT GetScriptThreadID(DWORD systemThread, SCRIPTTHREADID* thread);
    HRESULT GetScriptThreadState(SCRIPTTHREADID thread, SCRIPTTHREADSTATE* state);
    HRESULT InterruptScriptThread(SCRIPTTHREADID thread, const EXCEPINFO* exception, DWORD flags);
    HRESULT Clone(IActiveScript** clone);
    HRESULT SetScriptState(SCRIPTSTATE state);
    HRESULT InitNew();
    // Errors that are reported during these two count as syntax errors.
    HRESULT AddScriptlet(LPCOLESTR defaultName, LPCOLESTR code, LPCOLESTR itemName, LPCOLESTR subItemName,
                         LPCOLESTR eventName, LPCOLESTR delimiter, DWORDLONG sourceContext, ULONG firstLine,
                         DWORD flags, BSTR* name, EXCEPINFO* exception);
    HRESULT ParseScriptText(LPCOLESTR code, LPCOLESTR itemName, IUnknown* context, LPCOLESTR delimiter,
                            DWORDLONG sourceContext, ULONG firstLine, DWORD flags, VARIANT* result,
                            EXCEPINFO* exception);

    // Calls a procedure of the script with an argument block as Automation has it, last argument first.
    HRESULT InvokeProcedure(std::wstring name, DISPPARAMS arguments, VARIANT* result);
    // Calls it with arguments in the order of its declaration, and tells nothing of the outcome.
    void CallProcedure(const std::wstring& name, std::span<const Variant> arguments = {});

    // Adds a named item that is only a name space for `code`, and gives the object that holds its procedures.
    AxCodeItemResult AddCodeItem(const std::wstring& itemName, const std::wstring& code,
                                 ComPtr<IDispatch>& dispatch, bool hostManagesSource);

    virtual std::wstring GetErrorText(const AxSCRIPTERRORINFO& error) const;

    // The answers to the engine's calls.
    virtual HRESULT GetLCID(LCID& locale);
    virtual HRESULT GetItemInfo(LPCOLESTR, DWORD, IUnknown**, ITypeInfo**) { return E_NOTIMPL; }
    virtual HRESULT GetDocVersionString(BSTR*) { return E_NOTIMPL; }
    virtual void OnScriptTerminate(const VARIANT*, const EXCEPINFO*) {}
    virtual void OnStateChange(SCRIPTSTATE) {}
    // Shows the error in a message box.
    virtual HRESULT OnScriptError(IActiveScriptError& error);
    virtual void OnEnterScript() {}
    virtual void OnLeaveScript() {}
    virtual HRESULT GetWindow(HWND& window);
    // E_FAIL when the module has no application object to ask.
    virtual HRESULT EnableModeless(bool enable);

protected:
    // The two halves of making an engine, for a class that gets it elsewhere than from COM.
    void PrepareForEngine(const CLSID& clsid, const AxEngineNames& names);
    HRESULT AttachEngine(ComPtr<IActiveScript> engine);

    bool IsParsing() const noexcept { return m_parsing; }
    static void ShowMessage(const std::wstring& text);

private:
    friend ScriptSite;
    void EnterState(SCRIPTSTATE state);

    CLSID m_clsid{};
    std::wstring m_name;
    std::wstring m_secondName;
    SCRIPTSTATE m_state = SCRIPTSTATE_UNINITIALIZED;
    bool m_parsing = false;
    bool m_windowAllowed = true;
    HWND m_parentWindow = nullptr;
    ComPtr<ScriptSite> m_site;
    ComPtr<IActiveScript> m_engine;
    ComPtr<IActiveScriptParse64> m_parser;
};

}  // namespace qo::script
