#include <gmock/gmock.h>

#include "base/UniqueHandle.h"
#include "host/Definition.h"
#include "script/ComApartment.h"
#include "script/engine/AxEngineErrorDlg.h"
#include "script/engine/AxVBScriptEngine.h"
#include "script/engine/DialogIds.h"
#include "support/ScriptRun.h"

namespace qo::script {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::Pair;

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

// Stands in for the engine, since Wine's takes no type library. This one takes those below version 9.
struct TypeLibTaker : RefCounted<IActiveScript> {
    HRESULT AddTypeLib(REFGUID, DWORD major, DWORD minor, DWORD) override {
        offered.emplace_back(major, minor);
        return major < 9 ? S_OK : TYPE_E_CANTLOADLIBRARY;
    }

    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    HRESULT SetScriptSite(IActiveScriptSite*) override { return E_NOTIMPL; }
    HRESULT GetScriptSite(REFIID, void**) override { return E_NOTIMPL; }
    HRESULT SetScriptState(SCRIPTSTATE) override { return E_NOTIMPL; }
    HRESULT GetScriptState(SCRIPTSTATE*) override { return E_NOTIMPL; }
    HRESULT Close() override { return E_NOTIMPL; }
    HRESULT AddNamedItem(LPCOLESTR, DWORD) override { return E_NOTIMPL; }
    HRESULT GetScriptDispatch(LPCOLESTR, IDispatch**) override { return E_NOTIMPL; }
    HRESULT GetCurrentScriptThreadID(SCRIPTTHREADID*) override { return E_NOTIMPL; }
    HRESULT GetScriptThreadID(DWORD, SCRIPTTHREADID*) override { return E_NOTIMPL; }
    HRESULT GetScriptThreadState(SCRIPTTHREADID, SCRIPTTHREADSTATE*) override { return E_NOTIMPL; }
    HRESULT InterruptScriptThread(SCRIPTTHREADID, const EXCEPINFO*, DWORD) override { return E_NOTIMPL; }
    HRESULT Clone(IActiveScript**) override { return E_NOTIMPL; }

    std::vector<std::pair<DWORD, DWORD>> offered;
};

// Plays the user from a timer, which only a dialog's own message loop fires.
class Dialogs : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Or Wine would wait two seconds at each dialog for a window manager, which Xvfb lacks.
        RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Wine\\AppDefaults\\script_dialog_test.exe\\X11 Driver",
                        L"Managed", REG_SZ, L"N", sizeof L"N");
        // Wine picks the display once for each desktop, and the usual one is shared with tests that have
        // none.
        const std::wstring name = L"liro" + std::to_wstring(GetCurrentProcessId());
        ASSERT_TRUE(
            SetThreadDesktop(CreateDesktopW(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr)));
    }

    void SetUp() override {
        seen.clear();
        button = IDCANCEL;
        ASSERT_EQ(engine.Create({}), S_OK);
    }
    void TearDown() override { KillTimer(nullptr, m_timer); }

    void Run(const std::wstring& script) {
        engine.ParseScript(script, nullptr, nullptr, false, false);
        engine.Start(false);
    }

    static inline std::vector<Seen> seen;
    static inline POINT placed{};  // Where the client area of the last dialog began on the screen.
    static inline int button;      // IDCANCEL stands for the Escape key.
    ComApartment apartment;
    CAxVBScriptEngine engine;

private:
    static BOOL CALLBACK Answer(HWND window, LPARAM) {
        if (!IsWindowVisible(window) || GetPropW(window, L"answered"))
            return TRUE;
        SetPropW(window, L"answered", window);
        seen.push_back(Look(window));
        placed = {};
        ClientToScreen(window, &placed);
        if (button == IDCANCEL)
            PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
        else
            SendDlgItemMessageW(window, button, BM_CLICK, 0, 0);
        return FALSE;
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
        EnumThreadWindows(GetCurrentThreadId(), Answer, 0);
    }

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

// Their templates place them at 0, 0 in their owner's client area.
TEST_F(Dialogs, StandAtTheTopLeftOfTheirOwner) {
    constexpr POINT kOwnerAt{120, 90};
    const UniqueHandle<HWND, DestroyWindow> owner(CreateWindowExW(
        0, L"Static", L"", WS_POPUP, kOwnerAt.x, kOwnerAt.y, 400, 300, nullptr, nullptr, nullptr, nullptr));
    for (const WORD id : {IDD_RUNTIME_ERROR, IDD_SYNTAX_ERROR}) {
        placed = {};
        CAxEngineErrorDlg(id, owner.get()).DoModal();
        EXPECT_EQ(placed.x, kOwnerAt.x) << id;
        EXPECT_EQ(placed.y, kOwnerAt.y) << id;
    }
}

TEST_F(Dialogs, RunTimeErrorGoesOnOrStopsAsTheUserSays) {
    Run(L"Sub Fail\nErr.Raise 1000, \"test\", \"R&D broke\"\nEnd Sub");
    button = IDC_CONTINUE;
    engine.CallProcedure(L"Fail");
    EXPECT_THAT(seen,
                ElementsAre(FieldsAre(L"Laufzeit-Fehler", L"Zeile 1, Spalte 0\n\nBeschreibung:R&D broke",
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
        return testing::Field(
            &Seen::text, L"Die Typenbibliothek kann dem Objekt " + name + L" nicht hinzugef\u00FCgt werden.");
    };
    struct : CAxEngine {
        using CAxEngine::AttachEngine;
    } host;
    const auto taker = MakeCom<TypeLibTaker>();
    host.AttachEngine(taker);

    const std::wstring id = L"{11111111-2222-3333-4444-555555555555}";
    host.AddTypeLibsFromText(L"'use x \n", L"");
    host.AddTypeLibsFromText(L"'use " + id, L"'use");
    host.AddTypeLibsFromText(
        L"'use \tNo.Class\n'use " + id + L":9.15\n'use " + id + L":2\n'use Never.Tried\n", L"'use");
    host.AddTypeLibsFromText(L"'use" + id + L" ", L"'use");
    EXPECT_THAT(seen, ElementsAre(refusal(id), refusal(L"No.Class"), refusal(id + L":9.15")));
    EXPECT_THAT(taker->offered, ElementsAre(Pair(9u, 15u), Pair(2u, 0u), Pair(1u, 0u)));
}

TEST_F(Dialogs, OnlyAScriptOfTheFirstVersionMayShowAMessageBox) {
    const UniqueHandle<HWND, DestroyWindow> hostWindow(
        CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
    const liro::test::TempFolder folder;
    const std::wstring script = folder.Write(L"a.vbs", "Sub ReadStore\nMsgBox \"hello\"\nEnd Sub");
    const auto loads = [&](const wchar_t* version, const wchar_t* parameterization) {
        SetActiveWindow(hostWindow.get());
        const liro::test::HostTexts texts{liro::standin::MakeDefinition(script, version, false),
                                          parameterization};
        return !liro::test::ScriptRun(texts).Error();
    };
    button = IDOK;
    EXPECT_FALSE(loads(L"1.3", L""));
    EXPECT_FALSE(loads(L"1.0", L"<sqar>true</sqar>"));
    EXPECT_TRUE(loads(L"1.0", L""));
    EXPECT_THAT(seen, ElementsAre(testing::Field(&Seen::text, L"hello")));
}

}  // namespace
}  // namespace qo::script
