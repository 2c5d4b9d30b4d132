#include "dispatch/LateBinding.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "base/CriticalSection.h"
#include "dispatch/DispatchMap.h"
#include "dispatch/Guard.h"
#include "dispatch/StringTable.h"

namespace qo::dispatch {
namespace {

constexpr std::wstring_view kErrorSource = L"LiroPlugin";

constexpr ErrorRow kCommonErrors[] = {{E_OUTOFMEMORY, kMsgOutOfMemory}, {kUnknownError, kMsgUnknownError}};

VARIANT ErrorValue(SCODE code) noexcept {
    VARIANT value{};
    value.vt = VT_ERROR;
    value.scode = code;
    return value;
}

// The arguments of one call, in the member's order and types. One that already has its type is only lent.
class Arguments {
public:
    HRESULT Append(const VARIANT& given, VARTYPE type) noexcept {
        VARIANT& value = m_values[m_count];
        Variant& owner = m_owners[m_count];
        ++m_count;

        value = given;
        // An engine need not keep its variables aligned; Wine's does not.
        if (given.vt == (VT_VARIANT | VT_BYREF) && given.byref)
            std::memcpy(&value, given.byref, sizeof value);
        if (value.vt == type || (type == VT_VARIANT && !(value.vt & VT_BYREF)))
            return S_OK;
        if (value.vt == VT_ERROR && value.scode == DISP_E_PARAMNOTFOUND)
            return DISP_E_BADPARAMCOUNT;

        const HRESULT code = type == VT_VARIANT ? owner.CopyFrom(value) : owner.ConvertFrom(value, type);
        // A value that failed stays as given, so that a message can show it.
        if (SUCCEEDED(code))
            value = owner;
        return SUCCEEDED(code) || code == E_OUTOFMEMORY || code == DISP_E_OVERFLOW ? code
                                                                                   : DISP_E_TYPEMISMATCH;
    }

    std::span<VARIANT> Values() noexcept { return {m_values.data(), m_count}; }

private:
    std::array<VARIANT, kMaxArguments> m_values;
    std::array<Variant, kMaxArguments> m_owners;
    std::size_t m_count = 0;
};

// The caller lists its arguments from the last to the first.
HRESULT Collect(const DispatchEntry& entry, std::span<const VARTYPE> types, const DISPPARAMS& parameters,
                Arguments& arguments, UINT* badArgument) noexcept {
    const VARIANT missing = ErrorValue(DISP_E_PARAMNOTFOUND);
    UINT left = parameters.cArgs;
    for (const VARTYPE type : types) {
        const HRESULT code =
            arguments.Append(left > 0 ? parameters.rgvarg[--left] : missing, entry.seenAs(type));
        if ((code == DISP_E_TYPEMISMATCH || code == DISP_E_OVERFLOW) && badArgument)
            *badArgument = left;
        if (FAILED(code))
            return code;
    }
    return S_OK;
}

HRESULT CheckShape(const Binding& binding, bool isPut, const DISPPARAMS& parameters) noexcept {
    if (!binding.call)
        return DISP_E_MEMBERNOTFOUND;
    // Only a setter's value may be named.
    if (parameters.cNamedArgs > 0 &&
        !(isPut && parameters.cNamedArgs == 1 && parameters.rgdispidNamedArgs[0] == DISPID_PROPERTYPUT))
        return DISP_E_NONAMEDARGS;
    // A setter's value would otherwise slip into the place of a missing index.
    const std::size_t count = binding.parameters.size();
    return parameters.cArgs > count || (isPut && parameters.cArgs < count) ? DISP_E_BADPARAMCOUNT : S_OK;
}

HRESULT Call(const DispatchEntry& entry, const Binding& binding, IDispatch& target,
             std::span<VARIANT> arguments, Variant& result) noexcept {
    const LONG index = entry.isOneBased ? arguments.front().lVal : 0;
    if (entry.isOneBased)
        arguments.front().lVal = std::max<LONG>(index, 0) - 1;
    const HRESULT code = Guard([&] { return binding.call(target, arguments.data(), result); });
    if (entry.isOneBased)
        arguments.front().lVal = index;
    return code;
}

const ErrorRow* FindRow(std::span<const ErrorRow> own, HRESULT code) noexcept {
    for (const std::span<const ErrorRow> rows : {own, std::span<const ErrorRow>(kCommonErrors)}) {
        if (const auto row = std::ranges::find(rows, code, &ErrorRow::code); row != rows.end())
            return &*row;
    }
    return nullptr;
}

HRESULT Raise(const ErrorRow& row, const FailedCall& call, EXCEPINFO* exception) {
    if (row.message == kNoMessage)
        return row.code;
    if (exception) {
        std::array<std::wstring, ErrorRow::kMaxWords> words;
        std::ranges::transform(row.words, words.begin(), [&](const Word& word) { return word.For(call); });
        const std::wstring_view pattern = LoadText(row.text);
        Bstr description(FillPlaceholders(pattern, words));
        Bstr source(kErrorSource);

        *exception = {};
        // Some engines take Err.Number from the one field, some from the other.
        exception->wCode = row.message;
        exception->scode = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, row.message);
        // Only a fixed text is a help topic.
        exception->dwHelpContext = description.View() == pattern ? row.message : kNoMessage;
        exception->bstrSource = source.Detach();
        exception->bstrDescription = description.Detach();
    }
    return DISP_E_EXCEPTION;
}

}  // namespace

HRESULT GetIDsOfNames(const DispatchMap& map, std::span<const LPOLESTR> names,
                      std::span<DISPID> ids) noexcept {
    std::ranges::fill(ids, DISPID_UNKNOWN);
    const DispatchEntry* entry = names.empty() || !names.front() ? nullptr : map.Find(names.front());
    if (entry)
        ids.front() = entry->id;
    return entry && names.size() == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT Invoke(const DispatchMap& map, IDispatch& target, DISPID id, WORD flags, const DISPPARAMS& parameters,
               VARIANT* result, EXCEPINFO* exception, UINT* badArgument) {
    const DispatchEntry* entry = map.Find(id);
    const bool isPut = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    if (!entry || !(isPut || flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)))
        return DISP_E_MEMBERNOTFOUND;
    std::optional<CriticalSectionLock> lock;
    if (entry->isLocked)
        lock.emplace();
    const Accessor& accessor = isPut ? entry->setter : entry->getter;
    if (const HRESULT code = CheckShape(accessor.binding, isPut, parameters); FAILED(code))
        return code;

    Arguments arguments;
    Variant value;
    HRESULT code = Collect(*entry, accessor.binding.parameters, parameters, arguments, badArgument);
    if (SUCCEEDED(code))
        code = Call(*entry, accessor.binding, target, arguments.Values(), value);
    // A number beyond the range of its argument's type is a type mismatch, unless the member words it.
    else if (code == DISP_E_OVERFLOW && !FindRow(accessor.errors, code))
        return DISP_E_TYPEMISMATCH;
    else if (code != E_OUTOFMEMORY && code != DISP_E_OVERFLOW)
        return code;

    if (const ErrorRow* row = FAILED(code) ? FindRow(accessor.errors, code) : nullptr)
        return Raise(*row, {target, entry->name, arguments.Values()}, exception);
    if (result && !isPut) {
        value.vt = entry->seenAs(value.vt);
        // A null text means the empty one, but it crashes some of the functions of Wine's engine.
        if (value.vt == VT_BSTR && !value.bstrVal)
            value = Variant(L"");
        *result = entry->hasStatus ? ErrorValue(code == S_OK || entry->passesCode ? code : E_UNEXPECTED)
                                   : value.Detach();
    }
    return S_OK;
}

}  // namespace qo::dispatch
