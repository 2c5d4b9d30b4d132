#include "liroImpl/model/com/HostValues.h"

#include <cmath>
#include <concepts>

#include "hostapi/QarException.h"
#include "liroImpl/model/ValueFlags.h"
#include "liroImpl/model/com/VariantConversion.h"
#include "liroImpl/model/com/VariantTypes.h"

namespace qo::qar::com {
namespace {

using DataCache::Int128;

HRESULT SetNull(VARIANT* result) {
    result->vt = VT_NULL;
    return S_OK;
}

HRESULT SetValue(VARIANT* result, std::integral auto value) {
    return ValueToVariant(result, value);
}

HRESULT SetValue(VARIANT* result, std::floating_point auto value) {
    return std::isfinite(value) ? ValueToVariant(result, value) : SetNull(result);
}

HRESULT SetValue(VARIANT* result, const StringBase& text) {
    const bool missing = text == L";;;;;" || text.EqualsNoCase(L"NOVALUE");
    return missing ? SetNull(result) : ValueToVariant(result, text.View());
}

HRESULT SetValue(VARIANT* result, const Int128& time) {
    return ValueToVariant(result, DataCache::ToTimeDa(time));
}

// `read` is given the getter of an attribute and that of a block, and calls the one that fits its source.
template <class Read>
HRESULT Convert(VARIANT* result, enumDataType type, Read read) {
    using Values = IAttributeValues;
    const bool valid =
        (read(&Values::GetFlags, &IValueBlock::GetFlags) & liroImpl::kValidFlag) == liroImpl::kValidFlag;
    switch (valid ? DataTypeToVarType(type) : VARTYPE{VT_NULL}) {
    case VT_EMPTY:
    case VT_NULL:
        return SetNull(result);
    case VT_I2:
        return SetValue(result, read(&Values::GetInt16, &IValueBlock::GetInt16s));
    case VT_I4:
        return SetValue(result, read(&Values::GetInt32, &IValueBlock::GetInt32s));
    case VT_UI1:
        return SetValue(result, read(&Values::GetUInt8, &IValueBlock::GetUInt8s));
    case VT_UI2:
        return SetValue(result, read(&Values::GetUInt16, &IValueBlock::GetUInt16s));
    case VT_UI4:
        return SetValue(result, read(&Values::GetUInt32, &IValueBlock::GetUInt32s));
    case VT_R4:
        return SetValue(result, read(&Values::GetFloat, &IValueBlock::GetFloats));
    case VT_R8:
        return SetValue(result, read(&Values::GetDouble, &IValueBlock::GetDoubles));
    case VT_BSTR:
        return SetValue(result, read(&Values::GetText, &IValueBlock::GetTexts));
    case VT_DISPATCH:
        return SetValue(result, read(&Values::GetTime, &IValueBlock::GetTimes));
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

template <class T>
T ValueAt(IAttributeValues& values, T (IAttributeValues::*get)(std::int32_t), std::int32_t index) {
    return (values.*get)(index);
}

template <class T>
T ValueAt(IAttributeValues& values, void (IAttributeValues::*get)(T&, std::int32_t), std::int32_t index) {
    T value;
    (values.*get)(value, index);
    return value;
}

template <class Conversion>
HRESULT NullOnHostFailure(VARIANT* result, Conversion convert) {
    VariantInit(result);
    try {
        return convert();
    } catch (const Exception&) {
        SetNull(result);
        return DISP_E_TYPEMISMATCH;
    }
}

}  // namespace

HRESULT HostValueToVariant(VARIANT* result, IAttributeValues& values, enumDataType type, std::int32_t index) {
    const auto read = [&](auto get, auto) { return ValueAt(values, get, index); };
    return NullOnHostFailure(result, [&] { return Convert(result, type, read); });
}

HRESULT HostArrayValueToVariant(VARIANT* result, IValueBlock& block, std::uint64_t index) {
    const auto read = [&](auto, auto get) -> const auto& {
        return Required((block.*get)())[index];
    };
    return NullOnHostFailure(result, [&] {
        return index < block.GetCount() ? Convert(result, enumDataType{block.GetDataType()}, read)
                                        : E_INVALIDARG;
    });
}

}  // namespace qo::qar::com
