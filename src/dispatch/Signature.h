#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>

#include "base/Variant.h"

// Deduces from a member function's C++ type how a late-bound call reaches it. A member takes SHORT, LONG,
// ULONG, BOOL, double, enumerations, BSTR, VARIANT and interface pointers, and may end in a pointer to one
// of these for its result.

namespace qo::dispatch {

inline constexpr std::size_t kMaxArguments = 9;

// One member function, callable with VARIANTs that already have the listed types.
struct Binding {
    HRESULT (*call)(IDispatch& target, const VARIANT* arguments, Variant& result) = nullptr;
    std::span<const VARTYPE> parameters;
};

namespace detail {

template <class T>
concept ObjectPointer = std::is_pointer_v<T> && std::convertible_to<T, IUnknown*>;

template <class T>
concept ResultPointer = std::is_pointer_v<T> && !std::same_as<T, BSTR> && !ObjectPointer<T>;

template <class T>
concept Enumeration = std::is_enum_v<T>;

template <class T>
concept OwnInterface = std::same_as<decltype(T::kIid), const IID>;

// The automation type of a C++ type. A type without one does not compile.
template <class T>
inline constexpr auto kVarType = nullptr;
template <>
inline constexpr VARTYPE kVarType<SHORT> = VT_I2;
template <>
inline constexpr VARTYPE kVarType<LONG> = VT_I4;
template <>
inline constexpr VARTYPE kVarType<ULONG> = VT_UI4;
template <>
inline constexpr VARTYPE kVarType<BOOL> = VT_BOOL;
template <>
inline constexpr VARTYPE kVarType<double> = VT_R8;
template <>
inline constexpr VARTYPE kVarType<BSTR> = VT_BSTR;
template <>
inline constexpr VARTYPE kVarType<VARIANT> = VT_VARIANT;
template <Enumeration T>
inline constexpr VARTYPE kVarType<T> = VT_I4;
template <ObjectPointer T>
inline constexpr VARTYPE kVarType<T> = std::convertible_to<T, IDispatch*> ? VT_DISPATCH : VT_UNKNOWN;

// The part of a VARIANT that holds a value of the type.
template <VARTYPE kType, class V>
auto& FieldOf(V& value) noexcept {
    if constexpr (kType == VT_I2)
        return value.iVal;
    else if constexpr (kType == VT_I4)
        return value.lVal;
    else if constexpr (kType == VT_UI4)
        return value.ulVal;
    else if constexpr (kType == VT_R8)
        return value.dblVal;
    else if constexpr (kType == VT_BSTR)
        return value.bstrVal;
    else if constexpr (kType == VT_DISPATCH)
        return value.pdispVal;
    else if constexpr (kType == VT_UNKNOWN)
        return value.punkVal;
    else
        return value;
}

// Lends a VARIANT's value to a parameter of type T for the length of the call.
template <class T>
struct Parameter {
    T Get() const noexcept {
        if constexpr (std::same_as<T, BOOL>)
            return argument.boolVal != VARIANT_FALSE;
        else
            return static_cast<T>(FieldOf<kVarType<T>>(argument));
    }

    const VARIANT& argument;
};

// An object that does not offer the interface arrives as null.
template <OwnInterface Interface>
struct Parameter<Interface*> {
    explicit Parameter(const VARIANT& argument) : object(Query<Interface>(argument.pdispVal)) {}
    Interface* Get() const noexcept { return object.Get(); }

    ComPtr<Interface> object;
};

// Takes over what the value owns.
template <class T>
void Store(VARIANT& result, T value) noexcept {
    result.vt = kVarType<T>;
    if constexpr (std::same_as<T, BOOL>)
        result.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    else if constexpr (Enumeration<T>)
        result.lVal = static_cast<LONG>(value);
    else
        FieldOf<kVarType<T>>(result) = value;
}

template <class Member>
struct Signature;

template <class Class, class... Parameters, bool kNoexcept>
struct Signature<HRESULT (Class::*)(Parameters...) noexcept(kNoexcept)> {
    // Shifted by one, so that a member without parameters has a last one too.
    template <std::size_t kPosition>
    using Nth = std::tuple_element_t<kPosition, std::tuple<void*, Parameters...>>;
    using Last = Nth<sizeof...(Parameters)>;

    static constexpr bool kHasResult = sizeof...(Parameters) > 0 && ResultPointer<Last>;
    using Inputs = std::make_index_sequence<sizeof...(Parameters) - kHasResult>;
    static_assert(Inputs::size() <= kMaxArguments);

    template <auto kMember, std::size_t... kIndex>
    static HRESULT Call(IDispatch& target, [[maybe_unused]] const VARIANT* arguments, Variant& result) {
        Class& object = static_cast<Class&>(target);
        if constexpr (!kHasResult) {
            return (object.*kMember)(Parameter<Nth<kIndex + 1>>{arguments[kIndex]}.Get()...);
        } else if constexpr (std::same_as<Last, VARIANT*>) {
            return (object.*kMember)(Parameter<Nth<kIndex + 1>>{arguments[kIndex]}.Get()..., &result);
        } else {
            std::remove_pointer_t<Last> value{};
            const HRESULT code =
                (object.*kMember)(Parameter<Nth<kIndex + 1>>{arguments[kIndex]}.Get()..., &value);
            Store(result, value);
            return code;
        }
    }

    template <std::size_t... kIndex>
    static constexpr std::array<VARTYPE, sizeof...(kIndex)> kTypes{kVarType<Nth<kIndex + 1>>...};

    template <auto kMember, std::size_t... kIndex>
    static constexpr Binding Bind(std::index_sequence<kIndex...>) noexcept {
        return {&Call<kMember, kIndex...>, kTypes<kIndex...>};
    }
};

}  // namespace detail

// `kMember` belongs to a dual interface, or to a class that derives from one.
template <auto kMember>
constexpr Binding Bind() noexcept {
    using Signature = detail::Signature<decltype(kMember)>;
    return Signature::template Bind<kMember>(typename Signature::Inputs());
}

}  // namespace qo::dispatch
