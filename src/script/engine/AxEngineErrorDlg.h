#pragma once

#include <string>
#include <utility>

#include "base/WinApi.h"

namespace qo::script {

// The modal dialog that shows a script error, on one of the two templates of DialogIds.h.
class CAxEngineErrorDlg {
public:
    CAxEngineErrorDlg(WORD templateId, HWND parent) noexcept : m_templateId(templateId), m_parent(parent) {}

    // Set it before DoModal.
    void SetMessage(std::wstring message) noexcept { m_message = std::move(message); }

    // These also work while the dialog is on show.
    void SetContinueDisabled(bool disabled) noexcept;
    void SetDebugDisabled(bool disabled) noexcept;

    // The id of the button that was pressed, IDOK or IDCANCEL; -1 when the dialog cannot be shown.
    INT_PTR DoModal() noexcept;

private:
    static INT_PTR CALLBACK HandleMessage(HWND window, UINT message, WPARAM word, LPARAM parameter);
    void Attach(HWND window) noexcept;
    void EnableButton(int id, bool enable) const noexcept;

    WORD m_templateId;
    HWND m_parent;
    HWND m_window = nullptr;
    std::wstring m_message;
    bool m_continueDisabled = false;
    bool m_debugDisabled = false;
};

}  // namespace qo::script
