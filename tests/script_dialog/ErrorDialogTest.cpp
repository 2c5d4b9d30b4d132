#include <gmock/gmock.h>

#include "script/ComApartment.h"
#include "script/engine/AxEngineErrorDlg.h"
#include "script/engine/AxVBScriptEngine.h"
#include "script/engine/DialogIds.h"

namespace qo::script {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

// What a user saw of a dialog. A disabled button stands in brackets.
struct Seen {
    std::wstring caption;
    std::wstring text;
    std::wstring buttons;
};

void PrintTo(const Seen& seen, std::ostream* out) {
    *out << testing::PrintToString(seen.caption + L" | " + seen.text + L" | " + seen.buttons);
}

std::wstring TextOf(HWND window) {
    std::wstring text(GetWindowTextLengthW(window), L'\0');
    GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1);
    return text;
}

Seen Look(HWND dialog) {
    Seen seen{TextOf(dialog), L"", L""};
    for (HWND text = nullptr; (text = FindWindowExW(dialog, text, L"Static", nullptr));)
        seen.text += TextOf(text);
    for (HWND button = nullptr; (button = FindWindowExW(dialog, button, L"Button", nullptr));)
        seen.buttons += IsWindowEnabled(button) ? TextOf(button) : L'[' + TextOf(button) + L']';
    return seen;
}

// Plays the user from a timer, which only a dialog's own message loop fires.
class Dialogs : public testing::Test {
protected:
    // Wine picks the display once for each desktop, and the usual one is shared with tests that have none.
    static void SetUpTestSuite() {
        const std::wstring name = L"liro" + std::to_wstring(GetCurrentProcessId());
        ASSERT_TRUE(SetThreadDesktop(CreateDesktopW(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr)));
    }

    void SetUp() override {
        seen.clear();
        button = IDCANCEL;
        ASSERT_EQ(engine.Create({}), S_OK);
    }
    void TearDown() override { KillTimer(nullptr, m_timer); }

    void Run(const std::wstring& script) {
        engine.ParseScript(script, nullptr, false, false);
        engine.Start(false);
    }

    static inline std::vector<Seen> seen;
    static inline int button;  // IDCANCEL stands for the Escape key.
    ComApartment apartment;
    CAxVBScriptEngine engine;

private:
    static BOOL CALLBACK Answer(HWND window, LPARAM) {
        if (!IsWindowVisible(window) || GetPropW(window, L"answered"))
            return TRUE;
        SetPropW(window, L"answered", window);
        seen.push_back(Look(window));
        if (button == IDCANCEL)
            PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
        else
            SendDlgItemMessageW(window, button, BM_CLICK, 0, 0);
        return FALSE;
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), Answer, 0); }

    UINT_PTR m_timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, OnTimer);
};

TEST_F(Dialogs, AnswerWithTheButtonPressed) {
    for (const int pressed : {IDC_CONTINUE, IDC_STOP, IDC_DEBUG, IDCANCEL}) {
        button = pressed;
        EXPECT_EQ(engine.ShowErrorDialog({}, false, nullptr), static_cast<AxErrorAnswer>(pressed));
    }

    seen.clear();
    CAxEngineErrorDlg dialog(IDD_RUNTIME_ERROR, nullptr);
    dialog.SetContinueDisabled(true);
    dialog.DoModal();
    EXPECT_THAT(seen, ElementsAre(FieldsAre(testing::_, L"", L"[&Weiter]&Beenden&Debug")));
}

TEST_F(Dialogs, RunTimeErrorGoesOnOrStopsAsTheUserSays) {
    Run(L"Sub Fail\nErr.Raise 1000, \"test\", \"R&D broke\"\nEnd Sub");
    button = IDC_CONTINUE;
    engine.CallProcedure(L"Fail");
    EXPECT_THAT(seen, ElementsAre(FieldsAre(L"Laufzeit-Fehler", L"Zeile 1, Spalte 0\n\nBeschreibung:R&D broke",
                                            L"&Weiter&Beenden[&Debug]")));
    EXPECT_EQ(engine.GetScriptState(), SCRIPTSTATE_STARTED);

    button = IDC_STOP;
    engine.CallProcedure(L"Fail");
    EXPECT_EQ(engine.GetScriptState(), SCRIPTSTATE_INITIALIZED);
}

TEST_F(Dialogs, SyntaxErrorCanOnlyBeEnded) {
    button = IDC_STOP;
    Run(L"x = 1\n\nIf Then");
    ASSERT_THAT(seen, ElementsAre(FieldsAre(L"Syntaxfehler", testing::_, L"&Beenden")));
    EXPECT_TRUE(seen[0].text.starts_with(L"Zeile 2, "));
}

TEST_F(Dialogs, RawEngineShowsAMessageBox) {
    button = IDOK;
    CAxEngineRaw raw;
    ASSERT_EQ(raw.CreateByProgId(L"VBScript"), S_OK);
    raw.ParseScriptText(L"If Then", nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].text.starts_with(L"Zeile 0, "));
}

TEST_F(Dialogs, TypeLibrariesAreTriedUntilOneIsAdded) {
    button = IDOK;
    const auto refusal = [](const std::wstring& name) {
        return testing::Field(&Seen::text,
                              L"Die Typenbibliothek kann dem Objekt " + name + L" nicht hinzugef\u00FCgt werden.");
    };
    engine.AddTypeLibsFromText(L"'use x \n", L"");
    EXPECT_THAT(seen, IsEmpty());
    engine.AddTypeLibsFromText(L"'use cut", L"'use");
    EXPECT_THAT(seen, ElementsAre(refusal(L"cut")));

    seen.clear();
    const std::wstring stdole = L"{00020430-0000-0000-C000-000000000046}";
    engine.AddTypeLibsFromText(
        L"'use \tNo.Class\n'use " + stdole + L":9.1\n'use " + stdole + L":2\n'use Never.Tried\n", L"'use");
    EXPECT_THAT(seen, ElementsAre(refusal(L"No.Class"), refusal(stdole + L":9.1")));

    // A constant of that library.
    Run(L"Function F : F = VgaColor : End Function");
    Variant result;
    engine.InvokeProcedure(L"F", {}, &result);
    EXPECT_EQ(result.lVal, 2);
}

TEST_F(Dialogs, ScriptGetsAWindowOnlyWhereThatIsAllowed) {
    const HWND parent = CreateWindowExW(0, L"Static", L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    HWND window = nullptr;
    engine.SetParentWindow(parent, false);
    EXPECT_EQ(engine.GetWindow(window), E_FAIL);

    button = IDOK;
    engine.SetParentWindow(parent, true);
    Run(L"MsgBox \"hello\"");
    EXPECT_THAT(seen, ElementsAre(testing::Field(&Seen::text, L"hello")));
    DestroyWindow(parent);
}

}  // namespace
}  // namespace qo::script
