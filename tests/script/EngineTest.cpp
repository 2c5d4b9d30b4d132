/*
 * Runs real scripts through the engine wrapper and the context built on it, and checks state
 * changes, calls, named items, error reports and the script site. The Engine tests mostly go
 * through Run, which creates, parses and starts in that order, and then call procedures or inspect
 * the state. The Context tests get at the engine through the factory they hand to the context.
 * Small COM objects stand in where a test needs an error with known contents or an exact reference
 * count.
 */
#include <gmock/gmock.h>

#include "script/ComApartment.h"
#include "script/engine/ApplicationObject.h"
#include "script/engine/DialogIds.h"
#include "script/engine/EngineLibrary.h"
#include "script/engine/ToVBSScriptEngine.h"
#include "script/engine/VbsContext.h"
#include "support/TempFolder.h"

namespace qo::script {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// Release returns the count that remains, so a pair of calls reads it without changing it: an
// object held once goes from 1 to 2 and back, giving 1.
ULONG ReferencesOn(IUnknown& object) {
    object.AddRef();
    return object.Release();
}

// It answers for IUnknown alone, so a request for its type information has to fail.
struct PlainObject : RefCounted<IUnknown> {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        return AnswerQuery<IUnknown>(this, id, out);
    }
};

// An error as the Windows engine gives it, with the source line that Wine's withholds.
struct WindowsError : RefCounted<IActiveScriptError> {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    HRESULT STDMETHODCALLTYPE GetExceptionInfo(EXCEPINFO* info) override {
        // Detach gives up ownership of the string, which the caller then has to free, as COM
        // expects of out parameters.
        info->bstrDescription = Bstr(L"Expected ')'").Detach();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSourcePosition(DWORD*, ULONG* line, LONG* character) override {
        *line = 4;
        *character = 7;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSourceLineText(BSTR* text) override {
        *text = Bstr(L"x = (1").Detach();
        return S_OK;
    }
};

struct ErrorLog : RefCounted<IVBSErrorClient> {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // The message is kept as a string of its own in errors and emptied in last, so tests must read
    // the text from errors and the other fields from last.
    void OnScriptError(const VBSErrorInfo& error) override {
        errors.emplace_back(error.line, error.message);
        last = error;
        last.message = {};
    }

    std::vector<std::pair<int, std::wstring>> errors;
    VBSErrorInfo last;
};

class Engine : public testing::Test {
protected:
    // The value starts at 7 so that the 0 expected afterwards proves ParseScript wrote it. A
    // failed ASSERT leaves this method but not the test that called it.
    void Run(const std::wstring& script) {
        ASSERT_EQ(engine.Create({}), S_OK);
        DWORD value = 7;
        ASSERT_EQ(engine.ParseScript(script, nullptr, &value, true, false), S_OK);
        EXPECT_EQ(value, 0u);
        ASSERT_EQ(engine.Start(false), S_OK);
    }

    std::wstring Result(const wchar_t* function) {
        Variant result;
        EXPECT_EQ(engine.InvokeProcedure(function, {}, &result), S_OK);
        result.ConvertFrom(result, VT_BSTR);
        return std::wstring(ViewOf(result.bstrVal));
    }

    // Declared before the engine, the apartment is set up first and torn down last, so COM is
    // still available when the engine is destroyed.
    ComApartment apartment;
    CAxVBScriptEngine engine;
};

TEST_F(Engine, IsMadeAndRemadeUnderItsNames) {
    EXPECT_EQ(engine.Start(false), E_UNEXPECTED);
    EXPECT_EQ(engine.ParseScript(L"", nullptr, nullptr, false, false), E_UNEXPECTED);
    EXPECT_TRUE(FAILED(engine.CreateByProgId(L"No.Such.Language")));

    Run(L"Function F : F = 1 : End Function");
    EXPECT_EQ(engine.GetName(), L"Unbenannt");
    EXPECT_EQ(engine.GetScriptState(), SCRIPTSTATE_STARTED);
    EXPECT_NE(engine.GetTextParser(), nullptr);

    engine.SetName(L"mine");
    ASSERT_EQ(engine.RecreateEngine(), S_OK);
    EXPECT_EQ(engine.GetClsid(), kVBScriptClass);
    EXPECT_EQ(engine.GetName() + L'/' + engine.GetSecondName(), L"mine/Unbenannt");
    // The new engine has the same class but none of the old code, so F is gone although the names
    // are kept.
    EXPECT_EQ(engine.InvokeProcedure(L"F", {}, nullptr), DISP_E_UNKNOWNNAME);

    engine.CloseEngine();
    EXPECT_FALSE(engine.IsCreated());
    EXPECT_EQ(engine.GetScriptState(), SCRIPTSTATE_UNINITIALIZED);
}

TEST_F(Engine, CallsProceduresWithArgumentsInTheirOrder) {
    Run(L"Dim s \n Sub Keep(a, b) : s = a & b : End Sub \n Function Kept : Kept = s : End Function");
    // The arguments are given as the script declares them. IDispatch takes them in reverse, so
    // "first2" shows that the engine turns them round.
    const Variant arguments[] = {Variant(L"first"), Variant(2)};
    engine.CallProcedure(L"Keep", arguments);
    // A missing procedure is passed over quietly and leaves the stored text as it was.
    engine.CallProcedure(L"Missing");
    EXPECT_EQ(Result(L"Kept"), L"first2");
}

TEST_F(Engine, CodeItemIsANameSpaceOfItsOwn) {
    ComPtr<IDispatch> item;
    // Code items need the parser of a created engine, and there is none yet.
    EXPECT_EQ(engine.AddCodeItem(L"Tools", L"", item, false), AxCodeItemResult::NoParser);

    engine.SetCallback([](const AxNotification&) { return kNoErrorAnswer; });
    Run(L"");
    EXPECT_EQ(engine.AddCodeItem(L"Broken", L"If Then", item, false), AxCodeItemResult::CodeRefused);
    ASSERT_EQ(engine.AddCodeItem(L"Tools", L"Function Twice(x) : Twice = 2 * x : End Function", item, false),
              AxCodeItemResult::Added);
    // GetIDsOfNames takes a pointer to non-const text although it just reads it, hence the cast.
    LPOLESTR name = const_cast<LPOLESTR>(L"Twice");
    DISPID id = 0;
    EXPECT_EQ(item->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
    EXPECT_EQ(engine.InvokeProcedure(L"Twice", {}, nullptr), DISP_E_UNKNOWNNAME);
}

TEST_F(Engine, NamedItemsAreFoundAndCountedAsPromised) {
    const auto lent = MakeCom<PlainObject>(), held = MakeCom<PlainObject>();
    engine.AddNamedItem(L"item", lent.Get(), 0, false, false);
    EXPECT_EQ(ReferencesOn(*lent), 1u);
    // Names are matched without regard to case by default, so this replaces the first item. The
    // last argument makes the engine hold a reference of its own, which the first item did not
    // get.
    engine.AddNamedItem(L"ITEM", held.Get(), 0, false, true);
    EXPECT_EQ(engine.GetNamedItems().size(), 1u);

    ComPtr<IUnknown> item;
    ComPtr<ITypeInfo> type;
    EXPECT_EQ(engine.GetItemInfo(L"Item", SCRIPTINFO_IUNKNOWN, item.Put(), nullptr), S_OK);
    EXPECT_EQ(item.Get(), held.Get());
    EXPECT_EQ(engine.GetItemInfo(L"other", SCRIPTINFO_IUNKNOWN, item.Put(), nullptr), E_UNEXPECTED);
    // Type information is asked for without a place to put it.
    EXPECT_EQ(engine.GetItemInfo(L"item", SCRIPTINFO_ITYPEINFO, item.Put(), nullptr), E_INVALIDARG);

    // A failure hands out nothing, so nothing can leak.
    EXPECT_EQ(engine.GetItemInfo(L"item", SCRIPTINFO_ALL_FLAGS, item.Put(), type.Put()), E_NOINTERFACE);
    EXPECT_FALSE(item);
    // One reference is the test's and one the engine's; a pointer leaked by the failed call would
    // make it 3.
    EXPECT_EQ(ReferencesOn(*held), 2u);
    engine.ClearNamedItems();
    EXPECT_EQ(ReferencesOn(*held), 1u);

    engine.SetCaseSensitive(true);
    engine.AddNamedItem(L"item", lent.Get(), 0, false, false);
    EXPECT_EQ(engine.GetItemInfo(L"ITEM", SCRIPTINFO_IUNKNOWN, item.Put(), nullptr), E_UNEXPECTED);
}

TEST_F(Engine, StopResetsItWhenTheScriptIsLeft) {
    Run(L"Sub Fail \n x = 1 / 0 \n End Sub");
    std::vector<AxNotification::Code> codes;
    // The callback captures this by reference, so the same callback can answer differently for the
    // second call.
    AxErrorAnswer answer = IDC_CONTINUE;
    engine.SetCallback([&](const AxNotification& what) {
        if (what.error) {
            codes.push_back(what.code);
            EXPECT_EQ(what.error->line, 1u);
            EXPECT_FALSE(what.error->isSyntaxError);
        }
        return answer;
    });

    engine.CallProcedure(L"Fail");
    EXPECT_THAT(codes, ElementsAre(AxNotification::ScriptError));
    EXPECT_EQ(engine.GetScriptState(), SCRIPTSTATE_STARTED);

    codes.clear();
    answer = IDC_STOP;
    engine.CallProcedure(L"Fail");
    EXPECT_THAT(codes, ElementsAre(AxNotification::ScriptError, AxNotification::StopChosen));
    // Stopping takes the engine back from started to initialized, whereas continuing left it
    // started.
    EXPECT_EQ(engine.GetScriptState(), SCRIPTSTATE_INITIALIZED);
    // The callback refers to locals of this test, while the engine is a fixture member and
    // outlives them, so it is closed while they still exist.
    engine.CloseEngine();
}

TEST_F(Engine, ErrorTextHasWhatTheEngineTold) {
    // Without an error the position is zero and the sections for source line and description are
    // left out.
    EXPECT_EQ(engine.GetErrorText({}), L"Zeile 0, Spalte 0\n");
    EXPECT_EQ(engine.GetErrorText({*MakeCom<WindowsError>(), true}),
              L"Zeile 4, Spalte 7\n\nQuellcodezeile:x = (1\nBeschreibung:Expected ')'");
}

TEST_F(Engine, SiteStopsExceptionsAndOutlivesItsHost) {
    ComPtr<IActiveScriptSite> site;
    {
        struct Probe : CAxEngineRaw {
            void OnEnterScript() override { throw std::bad_alloc(); }
        } host;
        const auto own = MakeCom<ScriptSite>(host);
        // C++ exceptions must not cross a COM interface, so the site catches this one and turns it
        // into a result code.
        EXPECT_EQ(own->OnEnterScript(), E_OUTOFMEMORY);
        // COM requires every interface of an object to lead to the same IUnknown pointer.
        EXPECT_EQ(Query<IUnknown>(Query<IActiveScriptSiteWindow>(own.Get()).Get()),
                  Query<IUnknown>(own.Get()));
        // The site must be cut off before the host goes out of scope, because the reference taken
        // next keeps it alive longer. Later calls then give an error and do not reach the
        // destroyed host.
        own->Disconnect();
        site = own;
    }
    EXPECT_EQ(site->OnEnterScript(), E_UNEXPECTED);
}

TEST_F(Engine, ModelessWindowsAreSwitchedByTheApplicationObject) {
    struct : IApplicationObject {
        void EnableModeless(bool enable) override { calls.push_back(enable); }
        std::vector<bool> calls;
    } application;
    const auto site = MakeCom<ScriptSite>(engine);
    EXPECT_EQ(site->EnableModeless(FALSE), E_FAIL);
    SetApplicationObject(&application);
    EXPECT_EQ(site->EnableModeless(FALSE), S_OK);
    EXPECT_EQ(site->EnableModeless(TRUE), S_OK);
    // The application object is a local registered by address, so it has to be taken out again
    // before the test ends.
    SetApplicationObject(nullptr);
    EXPECT_THAT(application.calls, ElementsAre(false, true));
    site->Disconnect();
}

class Context : public testing::Test {
protected:
    static std::unique_ptr<CAxEngine> MakeEngine() {
        auto made = ToVBSScriptEngine::CreateObject();
        engine = made.get();
        return made;
    }

    // Static because the factory is a plain function without access to the fixture. It is a bare
    // pointer to an engine that the context owns.
    static inline CAxEngine* engine = nullptr;
    ComApartment apartment;
    ComPtr<ErrorLog> log = MakeCom<ErrorLog>();
    CVbsContext context{log.Get(), MakeEngine};
};

TEST_F(Context, ReportsAnErrorWithItsSourceLine) {
    ASSERT_TRUE(context.CreateEngine(false));
    engine->OnScriptError(*MakeCom<WindowsError>());
    EXPECT_THAT(log->errors, ElementsAre(Pair(5, L"Expected ')'\nSource line: x = (1")));
    const VBSErrorInfo& error = log->last;
    EXPECT_EQ(error.context, &context);
    EXPECT_EQ(std::tuple(error.kind, error.code, std::wstring(error.sourceName), error.column),
              std::tuple(1, -1, L"", 6));
}

TEST_F(Context, RunsAScriptFromAFile) {
    // Stopping and closing succeed even before an engine has been created.
    EXPECT_TRUE(context.Stop() && context.Close());
    const liro::test::TempFolder folder;
    EXPECT_FALSE(context.LoadScript(folder.PathOf(L"missing.vbs")));
    // The file holds the single byte E4, which is not valid UTF-8 here. It has to arrive as
    // U+00E4, so the file is read in a one-byte encoding.
    ASSERT_TRUE(context.LoadScript(folder.Write(L"a.vbs", "Function F : F = \"\xE4\" : End Function")));
    ASSERT_TRUE(context.CreateEngine(false) && context.Parse() && context.Start());

    Variant result;
    ASSERT_TRUE(context.CallProcedure(L"F", nullptr, &result));
    EXPECT_EQ(std::wstring(result.bstrVal), L"\u00E4");
    // Calling an unknown procedure fails through the return value alone; the log stays empty.
    EXPECT_FALSE(context.CallProcedure(L"G", nullptr, nullptr));
    EXPECT_THAT(log->errors, IsEmpty());
    EXPECT_TRUE(context.Close());
}

}  // namespace
}  // namespace qo::script
