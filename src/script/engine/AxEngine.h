#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "script/engine/AxEngineRaw.h"
#include "script/engine/AxNamedItemInfo.h"
#include "script/engine/ComServers.h"

namespace qo::script {

class CAxTextParser;

// How a script error is to be handled: a button of the error dialog (DialogIds.h), or one of these.
using AxErrorAnswer = std::uint32_t;
inline constexpr AxErrorAnswer kShowErrorDialog = 0;
inline constexpr AxErrorAnswer kNoErrorAnswer = 0xFFFFFFFF;

// What an engine tells its owner.
struct AxNotification {
    enum Code { StateChanged = 1, ScriptError = 2, StopChosen = 3 };

    Code code;
    SCRIPTSTATE state;
    const AxSCRIPTERRORINFO* error;  // Null for StateChanged.
};

// Only the answer to a ScriptError counts.
using AxEngineCallback = std::function<AxErrorAnswer(const AxNotification&)>;

// An engine with named items, which hands script errors to a callback or else shows them in a dialog.
class CAxEngine : public CAxEngineRaw {
public:
    // A derived class makes the engine of its language.
    virtual HRESULT Create(const AxEngineNames&) { return E_FAIL; }
    virtual bool OptionalOperation(void*, bool) { return false; }

    void SetCallback(AxEngineCallback callback) noexcept { m_callback = std::move(callback); }
    // Set it before adding items: it decides how their names are stored.
    void SetCaseSensitive(bool caseSensitive) noexcept { m_caseSensitive = caseSensitive; }
    bool IsCaseSensitive() const noexcept { return m_caseSensitive; }
    // The parser is not owned.
    void SetTextParser(CAxTextParser* parser) noexcept { m_textParser = parser; }
    CAxTextParser* GetTextParser() const noexcept { return m_textParser; }

    // Replaces an item of the same name. Without `addNow` the engine learns of it at RegisterNamedItems.
    void AddNamedItem(const AxNAMEDITEMINFO& item, bool addNow);
    // False, and nothing is stored, without an object.
    bool AddNamedItem(const std::wstring& name, IUnknown* object, DWORD flags, bool addNow,
                      bool holdsReference);
    void RegisterNamedItems();
    void ClearNamedItems() noexcept { m_namedItems.clear(); }
    std::vector<AxNAMEDITEMINFO> GetNamedItems() const;

    // `itemName` and `value` may be null; the value is set to 0.
    HRESULT ParseScript(const std::wstring& text, LPCOLESTR itemName, DWORD* value, bool registerItems,
                        bool hostManagesSource);
    HRESULT Start(bool registerItems);
    HRESULT CloseScript() { return SetScriptState(SCRIPTSTATE_CLOSED); }

    // Adds the first type library that the text names behind a marker, by a class or as "{LIBID}:1.0". Each
    // name before it that cannot be added is shown in a message box.
    void AddTypeLibsFromText(std::wstring_view text, std::wstring_view marker);
    static std::optional<TypeLibId> GetTypeLibOfClass(const std::wstring& classText);

    virtual AxErrorAnswer ShowErrorDialog(const AxSCRIPTERRORINFO& error, bool disableDebug, HWND parent);
    virtual void OnErrorDialogResult(AxErrorAnswer answer, const AxSCRIPTERRORINFO& error);

    HRESULT GetItemInfo(LPCOLESTR name, DWORD mask, IUnknown** item, ITypeInfo** type) override;
    void OnStateChange(SCRIPTSTATE state) override;
    HRESULT OnScriptError(IActiveScriptError& error) override;
    void OnLeaveScript() override;

private:
    std::wstring KeyOf(std::wstring name) const;
    AxErrorAnswer Notify(AxNotification::Code code, const AxSCRIPTERRORINFO& error) const;
    bool AddNamedTypeLib(const std::wstring& name);

    CAxTextParser* m_textParser = nullptr;
    bool m_caseSensitive = false;
    std::map<std::wstring, AxNAMEDITEMINFO> m_namedItems;
    AxEngineCallback m_callback;
    bool m_stopRequested = false;
};

}  // namespace qo::script
