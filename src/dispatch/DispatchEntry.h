#pragma once

#include <string_view>

#include "dispatch/ErrorRow.h"
#include "dispatch/Signature.h"

namespace qo::dispatch {

// One direction of a member: its function, and what that function's failure codes raise. E_OUTOFMEMORY and
// kUnknownError need no row. Any other code without a row raises nothing: the script gets an empty result.
struct Accessor {
    Binding binding;
    ErrorRows errors;
};

// A type of the member that the script knows as another with the same representation.
struct Retyping {
    constexpr VARTYPE operator()(VARTYPE type) const noexcept { return type == from ? to : type; }

    VARTYPE from = VT_EMPTY;
    VARTYPE to = VT_EMPTY;
};

// One row of a dispatch map. Make it with the functions below.
struct DispatchEntry {
    // The script counts the first argument from 1 and the member from 0. Messages show the script's number.
    constexpr DispatchEntry& OneBased() noexcept {
        isOneBased = true;
        return *this;
    }

    // The member's doubles are dates, which C++ cannot tell apart.
    constexpr DispatchEntry& AsDate() noexcept {
        seenAs = {VT_R8, VT_DATE};
        return *this;
    }

    // The member's IUnknown pointers are objects with IDispatch, and the script sees them as such.
    constexpr DispatchEntry& AsDispatch() noexcept {
        seenAs = {VT_UNKNOWN, VT_DISPATCH};
        return *this;
    }

    // The script gets an error-typed value: 0 for S_OK, E_UNEXPECTED for another code that raises nothing.
    constexpr DispatchEntry& WithStatus() noexcept {
        hasStatus = true;
        return *this;
    }

    // As WithStatus, but a code that raises nothing is the value itself.
    constexpr DispatchEntry& WithCode() noexcept {
        hasStatus = true;
        passesCode = true;
        return *this;
    }

    // The member holds the process-wide lock for its whole call, the raising of its error included.
    constexpr DispatchEntry& Locked() noexcept {
        isLocked = true;
        return *this;
    }

    std::wstring_view name;
    DISPID id = DISPID_UNKNOWN;
    Accessor getter{};
    Accessor setter{};
    Retyping seenAs{};
    bool isOneBased = false;
    bool hasStatus = false;
    bool passesCode = false;
    bool isLocked = false;
};

// A method or a read-only property; a script may use either as the other.
template <auto kMember>
constexpr DispatchEntry Member(std::wstring_view name, DISPID id, ErrorRows errors = {}) noexcept {
    return {name, id, {Bind<kMember>(), errors}};
}

// A property that can be written, an indexed one too.
template <auto kGetter, auto kSetter>
constexpr DispatchEntry Property(std::wstring_view name, DISPID id, ErrorRows getErrors = {},
                                 ErrorRows putErrors = {}) noexcept {
    return {name, id, {Bind<kGetter>(), getErrors}, {Bind<kSetter>(), putErrors}};
}

}  // namespace qo::dispatch
