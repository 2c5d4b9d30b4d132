#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "base/Variant.h"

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

}  // namespace liro::test
