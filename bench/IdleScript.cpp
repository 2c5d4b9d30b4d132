/*
 * Runs a script in the VBScript engine against a stub, so that the time covers the engine and its
 * calls but no plug-in work. TimeIdleScript creates the engine, gives it a Site, registers the
 * item and then parses the text. The engine asks the Site for the item and gets an IdleObject,
 * which answers whatever members the script names.
 */
#include "bench/IdleScript.h"

#include <stdexcept>

#include "base/RefCounted.h"
#include "base/Variant.h"
#include "bench/Stopwatch.h"

#include <activscp.h>

namespace liro::bench {
namespace {

constexpr const wchar_t* kItem = L"Korvile";

// Members that lead to a channel give the object itself, all others a number. The first letter tells which.
class IdleObject final : public qo::RefCounted<IDispatch> {
public:
    STDMETHODIMP QueryInterface(REFIID id, void** out) override {
        return qo::AnswerQuery<IUnknown, IDispatch>(this, id, out);
    }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
        // The id is the first letter of the name, so Invoke needs no table: Root gives R, Values
        // gives V. Letter case counts, so a script must write Root and not root.
        ids[0] = names[0][0];
        return S_OK;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                        UINT*) override {
        // These letters cover Root, ChannelGroups, Channels and Add, whose results the scripts use
        // as objects.
        const bool leadsOn = id == L'R' || id == L'C' || id == L'A';
        if (result)
            *result = (leadsOn ? qo::Variant(qo::ComPtr<IDispatch>(this)) : qo::Variant(1.0)).Detach();
        return S_OK;
    }
};

class Site final : public qo::RefCounted<IActiveScriptSite> {
public:
    STDMETHODIMP QueryInterface(REFIID id, void** out) override {
        return qo::AnswerQuery<IUnknown, IActiveScriptSite>(this, id, out);
    }
    STDMETHODIMP GetItemInfo(LPCOLESTR, DWORD, IUnknown** item, ITypeInfo**) override {
        return qo::HandOut(m_object.Get(), item);
    }
    STDMETHODIMP GetLCID(LCID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetDocVersionString(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override { return S_OK; }
    STDMETHODIMP OnStateChange(SCRIPTSTATE) override { return S_OK; }
    STDMETHODIMP OnScriptError(IActiveScriptError*) override { return E_FAIL; }
    STDMETHODIMP OnEnterScript() override { return S_OK; }
    STDMETHODIMP OnLeaveScript() override { return S_OK; }

private:
    qo::ComPtr<IDispatch> m_object = qo::MakeCom<IdleObject>();
};

void Check(HRESULT result) {
    if (FAILED(result))
        throw std::runtime_error("the script failed on the idle object");
}

}  // namespace

double TimeIdleScript(const std::string& script) {
    const Stopwatch stopwatch;
    Check(CoInitialize(nullptr));
    CLSID vbScript;
    Check(CLSIDFromProgID(L"VBScript", &vbScript));
    qo::ComPtr<IActiveScript> engine;
    Check(CoCreateInstance(vbScript, nullptr, CLSCTX_INPROC_SERVER, qo::pkl::IidOf<IActiveScript>(),
                           engine.PutVoid()));
    const auto parser = qo::Query<IActiveScriptParse>(engine.Get());
    Check(engine->SetScriptSite(qo::MakeCom<Site>().Get()));
    Check(parser->InitNew());
    Check(engine->AddNamedItem(kItem, SCRIPTITEM_ISVISIBLE | SCRIPTITEM_GLOBALMEMBERS));
    Check(engine->SetScriptState(SCRIPTSTATE_STARTED));
    // Each byte becomes one wide character, which suits ASCII text alone. The script merely
    // defines ReadStore; the added line calls it with the item as its argument.
    const std::wstring text = std::wstring(script.begin(), script.end()) + L"\nReadStore " + kItem;
    // The engine is already started, so the text runs within this call.
    Check(parser->ParseScriptText(text.c_str(), nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr));
    // Read before Close, so shutting down is not counted, while creating the engine is.
    const double seconds = stopwatch.Seconds();
    engine->Close();
    return seconds;
}

}  // namespace liro::bench
