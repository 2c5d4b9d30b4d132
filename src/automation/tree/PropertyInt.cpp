/*
 * Gives scripts one property with its name, value, data type and flags. Reads that reach the
 * implementation take the critical section first and go through Forward, Answer or AnswerValue,
 * depending on how the implementation returns the result; put_Value takes no lock of its own. The
 * dispatch table ties each member to its id and to the messages for its error codes.
 */
#include "automation/tree/PropertyInt.h"

#include "automation/wrapper/Errors.h"

using namespace qo;
using namespace qo::automation;

namespace {

// Asks the object whose call failed, since the arguments of a write to Value don't include the
// property's name. The text is copied into the wstring before the Bstr is destroyed.
std::wstring PropertyName(const FailedCall& call) {
    Bstr name;
    static_cast<IProperty&>(call.target).get_Name(name.Put());
    return std::wstring(name.View());
}

}  // namespace

const DispatchMap& CPropertyInt::GetDispatchMap() const {
    static const DispatchMap map({
        Member<&IProperty::get_Name>(L"Name", 1),
        Member<&IProperty::get_Default>(L"Default", 2),
        Property<&IProperty::get_Value, &IProperty::put_Value>(
            L"Value", 3, {{E_INVALIDARG, kMsgIndexOutOfRange, L"1", L"Values"}},
            {kNotLoadedData,
             {DISP_E_TYPEMISMATCH, kMsgInvalidPropertyType, VarTypeOfArgument<0>},
             {E_ACCESSDENIED, kMsgPropertyReadOnly, PropertyName}}),
        Member<&IProperty::get_DisplayName>(L"DisplayName", 4, {kNotImplemented}),
        Property<&IProperty::get_Values, &IProperty::put_Values>(
            L"Values", 5, {kNotLoadedData, kBadIndex},
            {{E_NOTIMPL, kMsgNeedsVersion, MemberName, L"unknown"}})
            .OneBased(),
        Member<&IProperty::get_Size>(L"Size", 6),
        Member<&IProperty::get_DataType>(L"DataType", 7),
        Member<&IProperty::get_Hidden>(L"Hidden", 8),
    });
    return map;
}

HRESULT CPropertyInt::get_Name(BSTR* result) {
    const CriticalSectionLock lock;
    return Forward(result, &Impl::get_Name);
}

HRESULT CPropertyInt::get_Default(BOOL* result) {
    const CriticalSectionLock lock;
    // The implementation returns the flag directly and not through a pointer, hence AnswerValue
    // instead of Forward.
    return AnswerValue(result, [&] { return GetImpl()->get_Default(); });
}

HRESULT CPropertyInt::get_Value(VARIANT* result) {
    const CriticalSectionLock lock;
    return Forward(result, &Impl::get_Value);
}

HRESULT CPropertyInt::put_Value(VARIANT value) {
    return Call(&Impl::put_Value, value);
}

HRESULT CPropertyInt::get_DisplayName(BSTR* result) {
    const CriticalSectionLock lock;
    return Forward(result, &Impl::get_DisplayName);
}

HRESULT CPropertyInt::get_Values(LONG index, VARIANT* result) {
    const CriticalSectionLock lock;
    // The index becomes unsigned, so a negative one turns into a huge one: -1 is passed on as
    // 4294967295.
    return Answer(result, [&] { return GetImpl()->get_Values(static_cast<std::uint32_t>(index), result); });
}

// Both arguments are ignored, and the dispatch table has a message for this code.
HRESULT CPropertyInt::put_Values(LONG, VARIANT) {
    return E_NOTIMPL;
}

HRESULT CPropertyInt::get_Size(LONG* result) {
    const CriticalSectionLock lock;
    return Forward(result, &Impl::get_Size);
}

HRESULT CPropertyInt::get_DataType(enumDataType* result) {
    const CriticalSectionLock lock;
    return Forward(result, &Impl::get_DataType);
}

HRESULT CPropertyInt::get_Hidden(BOOL* result) {
    const CriticalSectionLock lock;
    return AnswerValue(result, [&] { return GetImpl()->get_Hidden(); });
}
