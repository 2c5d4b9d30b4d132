/*
 * Renders call arguments as text for the words of error messages.
 */
#include "dispatch/ErrorRow.h"

#include <climits>

#include "base/Variant.h"

namespace qo::dispatch {

std::wstring TextOf(const VARIANT& value) {
    Variant text;
    return SUCCEEDED(text.ConvertFrom(value, VT_BSTR)) && text.bstrVal ? text.bstrVal : L"";
}

std::wstring TruncatedTextOf(double value) {
    // NaN fails both comparisons and gives INT_MIN; 2147483647.9 still fits and gives 2147483647.
    const bool fits = value > INT_MIN && value < INT_MAX + 1.0;
    return std::to_wstring(fits ? static_cast<int>(value) : INT_MIN);
}

}  // namespace qo::dispatch
