#pragma once

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/Variant.h"
#include "dispatch/ErrorRow.h"

namespace liro::test {

inline DISPID IdOf(IDispatch& object, std::wstring name) {
    LPOLESTR names = name.data();
    DISPID id = DISPID_UNKNOWN;
    object.GetIDsOfNames(IID_NULL, &names, 1, 0, &id);
    return id;
}

// The arguments of one call, given in the member's order.
class CallArguments {
public:
    CallArguments(std::vector<qo::Variant> values, WORD flags) : m_values(std::move(values)) {
        std::ranges::reverse(m_values);
        m_parameters = {m_values.data(), &m_valueId, static_cast<UINT>(m_values.size()),
                        flags == DISPATCH_PROPERTYPUT};
    }

    DISPPARAMS* Get() { return &m_parameters; }

private:
    std::vector<qo::Variant> m_values;
    DISPID m_valueId = DISPID_PROPERTYPUT;
    DISPPARAMS m_parameters;
};

// Calls a member as a script does. An automation error comes back as the text "NUMBER: DESCRIPTION".
inline qo::Variant LateCall(IDispatch& object, const std::wstring& name,
                            std::vector<qo::Variant> arguments = {},
                            WORD flags = DISPATCH_METHOD | DISPATCH_PROPERTYGET) {
    qo::Variant result;
    EXCEPINFO exception{};
    if (SUCCEEDED(object.Invoke(IdOf(object, name), IID_NULL, 0, flags,
                                CallArguments(std::move(arguments), flags).Get(), &result, &exception,
                                nullptr)))
        return result;
    qo::Bstr source;
    qo::Bstr description;
    *source.Put() = exception.bstrSource;
    *description.Put() = exception.bstrDescription;
    return qo::Variant(std::to_wstring(exception.wCode) + L": " + std::wstring(description.View()));
}

// Tells values apart by their text, and objects by their name, count and class. Nothing is "".
inline std::wstring Describe(const qo::Variant& value) {
    using qo::dispatch::TextOf;
    if (value.vt != VT_DISPATCH && value.vt != VT_UNKNOWN)
        return TextOf(value);
    const auto object = qo::Query<IDispatch>(value.punkVal);
    if (!object)
        return value.punkVal ? L"object" : L"";
    return TextOf(LateCall(*object, L"Name")) + L"/" + TextOf(LateCall(*object, L"Count")) + L"/" +
           std::to_wstring(typeid(*value.punkVal).hash_code());
}

}  // namespace liro::test
