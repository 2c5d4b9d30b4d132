/*
 * Carries a script's formatter calls to the file object that GetImpl returns, and turns what that
 * object throws into an HRESULT. The setters take one of three ways: plain values go straight to
 * Put or Call, texts go through PutText or PutRequiredText, and one-character signs go through
 * PutSign. PutText and PutSign both end in Put, which holds the guard. The dispatch map names the
 * members for the script and attaches error rows for the codes that these ways can return.
 */
#include "automation/file/FormatterInt.h"

#include "automation/file/FileCalls.h"

using namespace qo;
using namespace qo::automation;

// Names and ids are what a script binds to, so an id must stay unique in the map and keep its
// member. The data type is the second argument of ParseString, and since arguments count from 0
// its row is kBadDataType<1>.
const DispatchMap& CFormatterInt::GetDispatchMap() const {
    using I = IFormatter;
    // Shared by the four properties that go through PutSign, which answers E_INVALIDARG for a text
    // of more than one character.
    constexpr ErrorRow kBadSign{E_INVALIDARG, kMsgInvalidPropertyText, Argument<0>, MemberName};
    static const DispatchMap map({
        Member<&I::ParseString>(L"ParseString", 1, {kBadDataType<1>}),
        Property<&I::get_ByteOrder, &I::put_ByteOrder>(L"ByteOrder", 2, {}, {kBadByteOrder}),
        Property<&I::get_CharacterFormat, &I::put_CharacterFormat>(
            L"CharacterFormat", 3, {}, {kBadValue, {E_NOTIMPL, kMsgNeedsVersion, L"eMBCS", L"1.6"}}),
        Property<&I::get_Delimiters, &I::put_Delimiters>(L"Delimiters", 4),
        Property<&I::get_TimeFormat, &I::put_TimeFormat>(L"TimeFormat", 5),
        Property<&I::get_LineFeeds, &I::put_LineFeeds>(L"LineFeeds", 6),
        Property<&I::get_TrimCharacters, &I::put_TrimCharacters>(L"TrimCharacters", 7),
        Property<&I::get_StringSign, &I::put_StringSign>(L"StringSign", 8, {}, {kBadSign}),
        Property<&I::get_CommentSign, &I::put_CommentSign>(L"CommentSign", 9),
        Property<&I::get_DecimalPoint, &I::put_DecimalPoint>(L"DecimalPoint", 10, {}, {kBadSign}),
        Property<&I::get_ThousandSeparator, &I::put_ThousandSeparator>(L"ThousandSeparator", 11, {},
                                                                       {kBadSign}),
        Property<&I::get_IgnoreEmptyLines, &I::put_IgnoreEmptyLines>(L"IgnoreEmptyLines", 12),
        Property<&I::get_ExponentSeparator, &I::put_ExponentSeparator>(L"ExponentSeparator", 13, {},
                                                                       {kBadSign}),
        Property<&I::get_NoValueSign, &I::put_NoValueSign>(
            L"NoValueSign", 14, {}, {{E_NOTIMPL, kMsgNeedsVersion, MemberName, L"1.3"}}),
    });
    return map;
}

// The setter's own result is not used: returning without an exception counts as success and gives
// S_OK. An exception ends in GuardFileCall, which matters because this method is noexcept and an
// escaping exception would end the process.
template <class Setter, class Value>
HRESULT CFormatterInt::Put(Setter setter, const Value& value) noexcept {
    return GuardFileCall([&] {
        (GetImpl()->*setter)(value);
        return S_OK;
    });
}

// The file object fills the VARIANT itself and returns its own code, so no SetResult is needed
// here.
HRESULT CFormatterInt::ParseString(BSTR text, enumDataType dataType, VARIANT* result) {
    return AnswerFileCall(result, [&] { return GetImpl()->ParseString(NameFrom(text), dataType, result); });
}

HRESULT CFormatterInt::get_ByteOrder(LONG* result) {
    return AnswerValue(result, [&] { return GetImpl()->get_ByteOrder(); });
}

HRESULT CFormatterInt::put_ByteOrder(LONG value) {
    return Put(&Impl::put_ByteOrder, value);
}

// Reads through AnswerFileCall, so an exception from the getter is translated by the same rules as
// a failed read.
HRESULT CFormatterInt::get_CharacterFormat(LONG* result) {
    return AnswerFileCall(result, [&] { return SetResult(result, GetImpl()->get_CharacterFormat()); });
}

HRESULT CFormatterInt::put_CharacterFormat(LONG value) {
    return Call(&Impl::put_CharacterFormat, value);
}

HRESULT CFormatterInt::get_IgnoreEmptyLines(BOOL* result) {
    return AnswerValue(result, [&] { return GetImpl()->get_IgnoreEmptyLines(); });
}

// BOOL is an integer and the setter gets a real bool, so 1, -1 and 5 all count as true.
HRESULT CFormatterInt::put_IgnoreEmptyLines(BOOL value) {
    return Put(&Impl::put_IgnoreEmptyLines, value != FALSE);
}

HRESULT CFormatterInt::GetText(BSTR* result, StringBase (Impl::*getter)() const) noexcept {
    return AnswerValue(result, [&] { return (GetImpl()->*getter)(); });
}

// The StringBase is built before Put is entered, so Put's own guard does not cover that step. The
// outer Guard does, and keeps a failed allocation from leaving a noexcept method.
HRESULT CFormatterInt::PutText(BSTR value, void (Impl::*setter)(const StringBase&)) noexcept {
    return Guard([&] { return Put(setter, StringBase(NameFrom(value))); });
}

// A null BSTR is refused before the setter runs, so the old setting stays. A non-null text of
// length zero passes.
HRESULT CFormatterInt::PutRequiredText(BSTR value, void (Impl::*setter)(const StringBase&)) noexcept {
    return value ? PutText(value, setter) : E_POINTER;
}

// The added terminator makes a text of the single character. A sign of L'\0' therefore reads back
// as the empty text, and L';' as a text of length one. The array is local, but the view is used up
// before AnswerValue returns.
HRESULT CFormatterInt::GetSign(BSTR* result, wchar_t (Impl::*getter)() const) noexcept {
    const wchar_t text[] = {(GetImpl()->*getter)(), L'\0'};
    return AnswerValue(result, [&] { return std::wstring_view(text); });
}

// The reverse of GetSign: "," stores L',', the empty text stores L'\0', and ",," gives
// E_INVALIDARG without a call to the setter.
HRESULT CFormatterInt::PutSign(BSTR value, void (Impl::*setter)(wchar_t)) noexcept {
    const std::wstring_view text = NameFrom(value);
    return text.size() > 1 ? E_INVALIDARG : Put(setter, text.empty() ? L'\0' : text.front());
}
