/*
 * Runs a script with the host's objects as named items and handles what goes wrong in it. Items
 * are stored under a key, announced to the engine at once or before parsing or starting, and
 * handed out when the engine asks for them in GetItemInfo. A script error goes to the callback
 * first and to a dialog if the answer calls for one. A chosen stop is only noted then, and takes
 * effect in OnLeaveScript.
 */
#include "script/engine/AxEngine.h"

#include <ocidl.h>
#include <algorithm>

#include "dispatch/StringTable.h"
#include "script/engine/AxEngineErrorDlg.h"
#include "script/engine/DialogIds.h"

namespace qo::script {
namespace {

// SCRIPTTEXT_ISVISIBLE, and two bits that engines pass over.
constexpr DWORD kVisibleText = 0x0E;

// An object without IProvideClassInfo makes the request for its type fail.
HRESULT GetClassInfoOf(IUnknown& object, ITypeInfo** type) {
    ComPtr<IProvideClassInfo> provider;
    const HRESULT result = object.QueryInterface(IID_IProvideClassInfo, provider.PutVoid());
    return SUCCEEDED(result) ? provider->GetClassInfo(type) : result;
}

}  // namespace

void CAxEngine::AddNamedItem(const AxNAMEDITEMINFO& item, bool addNow) {
    // Stored first: the engine may ask for the item while it is being added.
    m_namedItems[KeyOf(item.name)] = item;
    if (addNow)
        AddEngineNamedItem(item.name.c_str(), item.flags);
}

bool CAxEngine::AddNamedItem(const std::wstring& name, IUnknown* object, DWORD flags, bool addNow,
                             bool holdsReference) {
    if (object)
        AddNamedItem({name, L"", object, flags, holdsReference}, addNow);
    return object != nullptr;
}

// Walks a copy, so a change to the stored items during a call into the engine can't upset the
// loop. The order is that of the keys, not of adding.
void CAxEngine::RegisterNamedItems() {
    for (const AxNAMEDITEMINFO& item : GetNamedItems())
        AddEngineNamedItem(item.name.c_str(), item.flags);
}

std::vector<AxNAMEDITEMINFO> CAxEngine::GetNamedItems() const {
    std::vector<AxNAMEDITEMINFO> items;
    items.reserve(m_namedItems.size());
    for (const auto& [key, item] : m_namedItems)
        items.push_back(item);
    return items;
}

HRESULT CAxEngine::ParseScript(const std::wstring& text, LPCOLESTR itemName, DWORD* value, bool registerItems,
                               bool hostManagesSource) {
    if (registerItems)
        RegisterNamedItems();
    if (value)
        *value = 0;
    // The two sets of flags exclude each other: a source that the host manages isn't marked
    // visible.
    const DWORD flags = hostManagesSource ? SCRIPTTEXT_HOSTMANAGESSOURCE : kVisibleText;
    return ParseScriptText(text.c_str(), itemName, nullptr, nullptr, 0, 0, flags, nullptr, nullptr);
}

HRESULT CAxEngine::Start(bool registerItems) {
    if (registerItems)
        RegisterNamedItems();
    // A stop left over from an earlier run would otherwise reset the engine at the first
    // OnLeaveScript.
    m_stopRequested = false;
    return SetScriptState(SCRIPTSTATE_STARTED);
}

void CAxEngine::AddTypeLibsFromText(std::wstring_view text, std::wstring_view marker) {
    if (!IsCreated() || marker.empty())
        return;
    // Each round cuts the text down to the name behind the marker, so the next search starts there
    // and the loop ends.
    for (std::size_t at = text.find(marker); at != std::wstring_view::npos; at = text.find(marker)) {
        // With nothing but blanks behind the marker, the search gives npos, and min turns that
        // into an empty rest.
        text.remove_prefix(std::min(text.find_first_not_of(L" \t", at + marker.size()), text.size()));
        const std::size_t end = text.find_first_of(L" \t\r\n");
        const std::wstring name(text.substr(0, end));
        // A name counts only when a blank or a line end follows it; one that ends the text is
        // reported instead.
        if (end != std::wstring_view::npos && AddNamedTypeLib(name))
            return;
        ShowMessage(dispatch::MessageText(dispatch::kMsgTypeLibNotAdded, name));
    }
}

std::optional<TypeLibId> CAxEngine::GetTypeLibOfClass(const std::wstring& classText) {
    return GetRegisteredTypeLib(classText);
}

// A registered class is tried first. Otherwise "{LIBID}:2.1" is split at the colon into the id and
// version 2.1, and a name without a colon gets version 1.0.
bool CAxEngine::AddNamedTypeLib(const std::wstring& name) {
    auto library = GetTypeLibOfClass(name);
    if (!library && name.starts_with(L'{')) {
        const std::size_t colon = name.find(L':');
        library = ParseTypeLibId(name.substr(0, colon),
                                 colon == std::wstring::npos ? L"1.0" : name.substr(colon + 1));
    }
    return library && SUCCEEDED(AddTypeLib(library->id, library->major, library->minor, 0));
}

AxErrorAnswer CAxEngine::ShowErrorDialog(const AxSCRIPTERRORINFO& error, bool disableDebug, HWND parent) {
    CAxEngineErrorDlg dialog(error.isSyntaxError ? IDD_SYNTAX_ERROR : IDD_RUNTIME_ERROR, parent);
    dialog.SetMessage(GetErrorText(error));
    dialog.SetDebugDisabled(disableDebug);
    // DialogBoxParamW returns -1 when it can't make the dialog, and the cast turns that into
    // kNoErrorAnswer.
    return static_cast<AxErrorAnswer>(dialog.DoModal());
}

// Any other answer, such as continue, needs no action here.
void CAxEngine::OnErrorDialogResult(AxErrorAnswer answer, const AxSCRIPTERRORINFO& error) {
    if (answer == IDC_STOP) {
        m_stopRequested = true;
        Notify(AxNotification::StopChosen, error);
    } else if (answer == IDC_DEBUG) {
        InterruptScriptThread(SCRIPTTHREADID_BASE, nullptr, SCRIPTINTERRUPT_DEBUG);
    }
}

HRESULT CAxEngine::GetItemInfo(LPCOLESTR name, DWORD mask, IUnknown** item, ITypeInfo** type) {
    // Cleared before any check, so the caller finds null after each failure below.
    if (item)
        *item = nullptr;
    if (type)
        *type = nullptr;
    const bool wantsItem = (mask & SCRIPTINFO_IUNKNOWN) != 0;
    const bool wantsType = (mask & SCRIPTINFO_ITYPEINFO) != 0;
    if ((wantsItem && !item) || (wantsType && !type))
        return E_INVALIDARG;

    const auto found = m_namedItems.find(KeyOf(name));
    if (found == m_namedItems.end())
        return E_UNEXPECTED;
    IUnknown* const object = found->second.object;
    // The overload that takes a whole item stores it even without an object, so a known name can
    // still end here.
    if (!object)
        return E_FAIL;
    // The type first, so that a failure hands out nothing.
    const HRESULT result = wantsType ? GetClassInfoOf(*object, type) : S_OK;
    if (SUCCEEDED(result) && wantsItem)
        HandOut(object, item);
    return result;
}

void CAxEngine::OnStateChange(SCRIPTSTATE state) {
    if (m_callback)
        m_callback({AxNotification::StateChanged, state, nullptr});
}

HRESULT CAxEngine::OnScriptError(IActiveScriptError& error) {
    // Taken before the state changes below, while IsParsing still tells how the error arose.
    const AxSCRIPTERRORINFO info(error, IsParsing());

    // No event handler is to run while the error is on show.
    const bool wasConnected = GetScriptState() == SCRIPTSTATE_CONNECTED;
    if (wasConnected)
        SetScriptState(SCRIPTSTATE_DISCONNECTED);

    AxErrorAnswer answer = Notify(AxNotification::ScriptError, info);
    // Reached without a callback, or when the callback leaves the error to the dialog.
    if (answer == kShowErrorDialog)
        answer = ShowErrorDialog(info, /*disableDebug=*/true, GetMainWindow());
    if (answer == kNoErrorAnswer)
        return S_OK;

    OnErrorDialogResult(answer, info);
    // Reconnects only if the state is still the one set above, as the callback or the answer may
    // have moved the engine on. After a stop it stays disconnected.
    if (wasConnected && answer != IDC_STOP && GetScriptState() == SCRIPTSTATE_DISCONNECTED)
        SetScriptState(SCRIPTSTATE_CONNECTED);
    return S_OK;
}

void CAxEngine::OnLeaveScript() {
    // The flag is cleared before the state changes, so a nested call doesn't reset the engine
    // again.
    if (std::exchange(m_stopRequested, false))
        SetScriptState(SCRIPTSTATE_INITIALIZED);
}

// Without case sensitivity "Doc" and "DOC" share a key, so the later item replaces the earlier.
// Storing and looking up must both go through here.
std::wstring CAxEngine::KeyOf(std::wstring name) const {
    if (!m_caseSensitive)
        CharUpperW(name.data());
    return name;
}

AxErrorAnswer CAxEngine::Notify(AxNotification::Code code, const AxSCRIPTERRORINFO& error) const {
    return m_callback ? m_callback({code, GetScriptState(), &error}) : kShowErrorDialog;
}

}  // namespace qo::script
