#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dispatch/CmdTarget.h"
#include "dispatch/DispatchMap.h"

namespace qo::dispatch {
namespace {

struct IProbe : IDispatch {
    using Base = IDispatch;
    static constexpr IID kIid = pkl::MakeGuid("{7B1E1C52-5D0A-4C0B-9A55-0D6B1F6F2A01}");
};

enum : DISPID { kJoin = 1, kCell, kDay, kFail, kThrow, kNegate, kIsProbe, kPass };

// One member for each shape of call.
class Probe final : public CCmdTarget<IProbe> {
public:
    HRESULT Join(BSTR text, LONG number, VARIANT rest, BSTR* result) {
        restType = rest.vt;
        *result = Bstr(text + std::to_wstring(number) + TextOf(rest)).Detach();
        return S_OK;
    }
    HRESULT get_Cell(LONG index, VARIANT* result) {
        *result = Variant(static_cast<std::int32_t>(index)).Detach();
        return index < 0 ? E_INVALIDARG : S_OK;
    }
    HRESULT put_Cell(LONG index, VARIANT value) {
        written = std::to_wstring(index) + L"=" + TextOf(value);
        return S_OK;
    }
    HRESULT get_Day(double* result) {
        *result = day;
        return S_OK;
    }
    HRESULT put_Day(double value) {
        day = value;
        return value < 0 ? E_INVALIDARG : S_OK;
    }
    HRESULT Fail(LONG code) { return code; }
    HRESULT Throw(BOOL memory) { memory ? throw std::bad_alloc() : throw std::logic_error("unforeseen"); }
    HRESULT Negate(BOOL flag, BOOL* result) {
        *result = !flag;
        return S_OK;
    }
    HRESULT IsProbe(IProbe* object, BOOL* result) { return Negate(!object, result); }

    VARTYPE restType = VT_EMPTY;
    std::wstring written;
    double day = 0;

private:
    const DispatchMap& GetDispatchMap() const override {
        static const DispatchMap base({
            Member<&Probe::Join>(L"Join", kJoin),
            Member<&Probe::Fail>(L"Fail", kFail, {{E_FAIL, kMsgChannelsInUse}}),
        });
        static const DispatchMap map(
            base,
            {Property<&Probe::get_Cell, &Probe::put_Cell>(
                 L"Cell", kCell, {{E_INVALIDARG, kMsgIndexOutOfRange, Argument<0>, MemberName}})
                 .OneBased(),
             Property<&Probe::get_Day, &Probe::put_Day>(
                 L"Day", kDay, {}, {{E_INVALIDARG, kMsgValueOutOfRange, TruncatedArgument<0>, L"Date"}})
                 .AsDate(),
             Member<&Probe::Fail>(L"Fail", kFail, {{E_NOTIMPL, kMsgNotLoadedData}, {E_ABORT, kNoMessage}})
                 .WithStatus(),
             Member<&Probe::Throw>(L"Throw", kThrow), Member<&Probe::Negate>(L"Negate", kNegate),
             Member<&Probe::IsProbe>(L"IsProbe", kIsProbe),
             Member<&Probe::Fail>(L"Pass", kPass, {{E_NOTIMPL, kMsgNotLoadedData}}).WithCode()});
        return map;
    }
};

Variant Number(HRESULT value) {
    return Variant(static_cast<std::int32_t>(value));
}

Variant Reference(VARTYPE type, void* target) {
    Variant value;
    value.vt = type | VT_BYREF;
    value.byref = target;
    return value;
}

Variant Omitted() {
    Variant value;
    value.vt = VT_ERROR;
    value.scode = DISP_E_PARAMNOTFOUND;
    return value;
}

class InvokeTest : public testing::Test {
protected:
    HRESULT Call(DISPID id, std::vector<Variant> arguments = {}, WORD flags = DISPATCH_METHOD) {
        std::ranges::reverse(arguments);
        DISPID value = DISPID_PROPERTYPUT;
        const bool isPut = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
        DISPPARAMS parameters{arguments.data(), &value, static_cast<UINT>(arguments.size()), isPut};
        exception = {};
        const HRESULT code =
            probe->Invoke(id, IID_NULL, 0, flags, &parameters, result.Put(), &exception, &bad);
        *description.Put() = exception.bstrDescription;
        *source.Put() = exception.bstrSource;
        return code;
    }

    ComPtr<Probe> probe = MakeCom<Probe>();
    Variant result;
    EXCEPINFO exception{};
    Bstr description;
    Bstr source;
    UINT bad = 0;
};

TEST_F(InvokeTest, FindsNamesInAnyCaseAndInTheBaseMap) {
    const std::pair<std::wstring, DISPID> cases[] = {{L"Cell", kCell},
                                                     {L"cELL", kCell},
                                                     {L"JOIN", kJoin},
                                                     {L"Cel", DISPID_UNKNOWN},
                                                     {L"", DISPID_UNKNOWN}};
    for (auto [name, expected] : cases) {
        LPOLESTR names = name.data();
        DISPID id = 0;
        EXPECT_EQ(probe->GetIDsOfNames(IID_NULL, &names, 1, 0, &id),
                  expected == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK);
        EXPECT_EQ(id, expected);
    }
}

TEST_F(InvokeTest, RefusesCallsOfTheWrongShape) {
    const Variant one(1);
    EXPECT_EQ(Call(99), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Call(DISPID_VALUE), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Call(kNegate, {one}, DISPATCH_PROPERTYPUT), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Call(kJoin, {one, one, one, one}), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Call(kJoin, {one}), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Call(kJoin, {Omitted(), one}), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Call(kCell, {one}, DISPATCH_PROPERTYPUT), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Call(kJoin, {one, Variant(1e10)}), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Call(kJoin, {one, Variant(L"text"), one}), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(bad, 1U);
    EXPECT_EQ(Call(kJoin, {Variant::Null(), one, one}), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(bad, 2U);
}

TEST_F(InvokeTest, ConvertsCopiesAndFollowsReferences) {
    Variant text(L"7");
    SHORT number = 3;
    ASSERT_EQ(Call(kJoin, {Variant(5), Reference(VT_VARIANT, &text), Reference(VT_I2, &number)}), S_OK);
    EXPECT_EQ(TextOf(result), L"573");
    EXPECT_EQ(probe->restType, VT_I2);
    EXPECT_EQ(text.vt, VT_BSTR);

    ASSERT_EQ(Call(kJoin, {text, Variant(2.6)}), S_OK);
    EXPECT_EQ(TextOf(result), L"73");
    EXPECT_EQ(probe->restType, VT_ERROR);

    ASSERT_EQ(Call(kNegate, {Variant(0)}, DISPATCH_PROPERTYGET), S_OK);
    EXPECT_TRUE(result.vt == VT_BOOL && result.boolVal == VARIANT_TRUE);

    ASSERT_EQ(Call(kIsProbe, {Variant(ComPtr<IDispatch>(probe))}), S_OK);
    EXPECT_TRUE(result.boolVal);
    ASSERT_EQ(Call(kIsProbe, {Variant(ComPtr<IDispatch>())}), S_OK);
    EXPECT_FALSE(result.boolVal);
}

TEST_F(InvokeTest, ReachesIndexedSettersAndDates) {
    for (const WORD flags : {DISPATCH_PROPERTYPUT, DISPATCH_PROPERTYPUTREF}) {
        probe->written.clear();
        ASSERT_EQ(Call(kCell, {Variant(4), Variant(L"x")}, flags), S_OK);
        EXPECT_EQ(probe->written, L"3=x");
    }
    ASSERT_EQ(Call(kDay, {Variant(L"1900-01-01")}, DISPATCH_PROPERTYPUT), S_OK);
    ASSERT_EQ(Call(kDay), S_OK);
    EXPECT_TRUE(result.vt == VT_DATE && result.date == 2);
}

TEST_F(InvokeTest, RaisesTheListedMessageWithTheScriptsOwnWords) {
    ASSERT_EQ(Call(kCell, {Variant(INT_MIN)}), DISP_E_EXCEPTION);
    EXPECT_EQ(exception.wCode, 211);
    EXPECT_EQ(exception.scode, static_cast<SCODE>(0x800A0000 + 211));
    EXPECT_EQ(description.View(), L"The index -2147483648 is outside the range for the property Cell.");
    EXPECT_EQ(exception.dwHelpContext, 0U);
    EXPECT_EQ(result.vt, VT_EMPTY);

    ASSERT_EQ(Call(kFail, {Number(E_NOTIMPL)}), DISP_E_EXCEPTION);
    EXPECT_EQ(exception.dwHelpContext, 254U);

    ASSERT_EQ(Call(kDay, {Variant(-2.9)}, DISPATCH_PROPERTYPUT), DISP_E_EXCEPTION);
    EXPECT_EQ(description.View(),
              L"The value -2 is outside the valid range of arguments for the property Date.");
    EXPECT_EQ(TruncatedTextOf(1e300), L"-2147483648");
}

TEST_F(InvokeTest, AnUnlistedCodeRaisesNothing) {
    // Only the hidden entry of the base map lists E_FAIL.
    for (const HRESULT code : {S_OK, S_FALSE, E_FAIL}) {
        ASSERT_EQ(Call(kFail, {Number(code)}), S_OK);
        EXPECT_EQ(result.vt, VT_ERROR);
        EXPECT_EQ(result.scode, code == S_OK ? S_OK : E_UNEXPECTED);
    }
    EXPECT_EQ(Call(kFail, {Number(E_ABORT)}), E_ABORT);

    // Unless the member passes its code on.
    for (const HRESULT code : {S_OK, S_FALSE, E_FAIL, E_UNEXPECTED}) {
        ASSERT_EQ(Call(kPass, {Number(code)}), S_OK);
        EXPECT_EQ(result.vt, VT_ERROR);
        EXPECT_EQ(result.scode, code);
    }
    ASSERT_EQ(Call(kPass, {Number(E_NOTIMPL)}), DISP_E_EXCEPTION);
    EXPECT_EQ(exception.dwHelpContext, 254U);
}

TEST_F(InvokeTest, NoExceptionPassesIntoTheEngine) {
    for (const bool memory : {true, false}) {
        ASSERT_EQ(Call(kThrow, {Variant::Boolean(memory)}), DISP_E_EXCEPTION);
        EXPECT_EQ(exception.wCode, memory ? 207 : 250);
    }
}

TEST_F(InvokeTest, TheCallerMayWantNeitherResultNorException) {
    for (const auto& [index, expected] : {std::pair(1, S_OK), std::pair(0, DISP_E_EXCEPTION)}) {
        Variant argument(index);
        DISPPARAMS parameters{&argument, nullptr, 1, 0};
        EXPECT_EQ(probe->Invoke(kCell, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr),
                  expected);
        EXPECT_EQ(argument.lVal, index);
    }
}

}  // namespace
}  // namespace qo::dispatch
