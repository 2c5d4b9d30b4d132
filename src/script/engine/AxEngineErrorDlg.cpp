/*
 * Shows a script error in a modal dialog and returns the command that closed it. Settings made
 * before DoModal are kept in members and applied once the window exists.
 */
#include "script/engine/AxEngineErrorDlg.h"

#include "dispatch/StringTable.h"
#include "script/engine/DialogIds.h"

namespace qo::script {
namespace {

// These commands become DoModal's result. IDCANCEL is among them because Escape sends it.
bool EndsDialog(WORD command) noexcept {
    return command == IDC_CONTINUE || command == IDC_STOP || command == IDC_DEBUG || command == IDOK ||
           command == IDCANCEL;
}

}  // namespace

void CAxEngineErrorDlg::SetContinueDisabled(bool disabled) noexcept {
    // Kept as well as applied: before the window exists EnableButton does nothing, and Attach
    // repeats the call from this member.
    m_continueDisabled = disabled;
    EnableButton(IDC_CONTINUE, !disabled);
}

void CAxEngineErrorDlg::SetDebugDisabled(bool disabled) noexcept {
    m_debugDisabled = disabled;
    EnableButton(IDC_DEBUG, !disabled);
}

INT_PTR CAxEngineErrorDlg::DoModal() noexcept {
    // The static handler has no object of its own, so `this` travels as the parameter of
    // WM_INITDIALOG.
    const INT_PTR result = DialogBoxParamW(dispatch::ResourceModule(), MAKEINTRESOURCEW(m_templateId),
                                           m_parent, HandleMessage, reinterpret_cast<LPARAM>(this));
    // The window is gone by now, and a later setter must not reach for its buttons.
    m_window = nullptr;
    return result;
}

INT_PTR CALLBACK CAxEngineErrorDlg::HandleMessage(HWND window, UINT message, WPARAM word, LPARAM parameter) {
    if (message == WM_INITDIALOG) {
        reinterpret_cast<CAxEngineErrorDlg*>(parameter)->Attach(window);
        return TRUE;
    }
    // The low word is the control's id; the high word holds the notification code.
    if (message == WM_COMMAND && EndsDialog(LOWORD(word))) {
        EndDialog(window, LOWORD(word));
        return TRUE;
    }
    return FALSE;
}

void CAxEngineErrorDlg::Attach(HWND window) noexcept {
    m_window = window;
    SetContinueDisabled(m_continueDisabled);
    SetDebugDisabled(m_debugDisabled);
    SetDlgItemTextW(window, IDC_MESSAGE, m_message.c_str());
}

void CAxEngineErrorDlg::EnableButton(int id, bool enable) const noexcept {
    // A template without this button gives null, and the call is skipped.
    if (const HWND button = m_window ? GetDlgItem(m_window, id) : nullptr)
        EnableWindow(button, enable);
}

}  // namespace qo::script
