#pragma once

#include <cstdint>
#include <new>
#include <string_view>
#include <utility>

#include "base/Bstr.h"
#include "base/ComPtr.h"

namespace qo {

// A VARIANT that clears itself. It adds no field, so an array of them serves as DISPPARAMS::rgvarg.
class Variant : public VARIANT {
public:
    Variant() noexcept : VARIANT{} {}
    explicit Variant(std::int32_t value) noexcept : Variant(Tag{VT_I4}) { lVal = value; }
    explicit Variant(double value) noexcept : Variant(Tag{VT_R8}) { dblVal = value; }
    explicit Variant(std::wstring_view text) : Variant(Tag{VT_BSTR}) { bstrVal = Bstr(text).Detach(); }
    explicit Variant(ComPtr<IDispatch> object) noexcept : Variant(Tag{VT_DISPATCH}) {
        pdispVal = object.Detach();
    }

    static Variant Null() noexcept { return Variant(Tag{VT_NULL}); }
    static Variant Boolean(bool value) noexcept {
        Variant result(Tag{VT_BOOL});
        result.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
        return result;
    }

    // Throws std::bad_alloc.
    Variant(const Variant& other) : Variant() {
        if (FAILED(VariantCopy(this, Source(other))))
            throw std::bad_alloc();
    }
    Variant(Variant&& other) noexcept : VARIANT(other.Detach()) {}
    Variant& operator=(Variant other) noexcept {
        std::swap<VARIANT>(*this, other);
        return *this;
    }
    ~Variant() { Clear(); }

    // Takes a copy of the value that `source` holds or refers to. On failure the old value stays.
    HRESULT CopyFrom(const VARIANT& source) noexcept {
        Variant copy;
        const HRESULT result = VariantCopyInd(&copy, Source(source));
        if (SUCCEEDED(result))
            *this = std::move(copy);
        return result;
    }

    // Takes `source` converted to `type` under the user's locale. On failure the old value stays.
    HRESULT ConvertFrom(const VARIANT& source, VARTYPE type, USHORT flags = 0) noexcept {
        Variant converted;
        const HRESULT result = VariantChangeType(&converted, Source(source), flags, type);
        if (SUCCEEDED(result))
            *this = std::move(converted);
        return result;
    }

    void Clear() noexcept {
        // Plain numbers own nothing, and they are the common case in a script's loops.
        if (vt > VT_DATE)
            VariantClear(this);
        vt = VT_EMPTY;
    }

    // Hands the value to the caller, who clears it.
    [[nodiscard]] VARIANT Detach() noexcept { return std::exchange<VARIANT>(*this, VARIANT{}); }

    // Clears the value and gives the slot for an out argument to fill.
    VARIANT* Put() noexcept {
        Clear();
        return this;
    }

private:
    // MinGW declares the source of a copy or conversion without const.
    static VARIANT* Source(const VARIANT& value) noexcept { return const_cast<VARIANT*>(&value); }

    struct Tag {
        VARTYPE type;
    };
    explicit Variant(Tag tag) noexcept : Variant() { vt = tag.type; }
};

static_assert(sizeof(Variant) == sizeof(VARIANT));

}  // namespace qo
