#pragma once

#include <algorithm>
#include <climits>
#include <concepts>
#include <cstdint>
#include <string_view>
#include <utility>

#include "base/Bstr.h"
#include "base/ComPtr.h"
#include "base/StringBase.h"
#include "dispatch/Guard.h"

// How a member of a dual interface hands over its result.

namespace qo::automation {

// The frame of every member that has a result: refuses a null pointer, clears the result, and runs `body`
// inside the guard.
template <class Result, class Body>
HRESULT Answer(Result* result, Body&& body) noexcept {
    if (!result)
        return E_POINTER;
    *result = {};
    return dispatch::Guard(body);
}

// SetResult turns what the implementation gave into what the script gets. Use it inside Answer.

template <class T>
HRESULT SetResult(T* result, T value) noexcept {
    *result = value;
    return S_OK;
}

inline HRESULT SetResult(BOOL* result, bool value) noexcept {
    return SetResult<BOOL>(result, value);
}

// A count too large for the script is the largest that it can take.
template <std::unsigned_integral Count>
HRESULT SetResult(LONG* result, Count count) noexcept {
    return SetResult(result, static_cast<LONG>(std::min<Count>(count, LONG_MAX)));
}

inline HRESULT SetResult(ULONG* result, std::uint32_t value) noexcept {
    return SetResult<ULONG>(result, value);
}

// A size or a position in a file.
inline HRESULT SetResult(double* result, std::uint64_t value) noexcept {
    return SetResult(result, static_cast<double>(value));
}

inline HRESULT SetResult(LONG* result, int value) noexcept {
    return SetResult<LONG>(result, value);
}

// The text ends at its first NUL.
inline HRESULT SetResult(BSTR* result, std::wstring_view text) {
    return SetResult(result, Bstr(text.substr(0, text.find(L'\0'))).Detach());
}

template <class Interface, class Object>
HRESULT SetResult(Interface** result, ComPtr<Object> object) noexcept {
    return SetResult<Interface*>(result, object.Detach());
}

// The result is what `get` returns.
template <class Result, class Get>
HRESULT AnswerValue(Result* result, Get&& get) noexcept {
    return Answer(result, [&] { return SetResult(result, get()); });
}

// Makes a wrapper of that class, wherever a function that wraps is asked for.
template <class Wrapper>
inline constexpr auto kNew = [](auto&&... arguments) { return MakeCom<Wrapper>(arguments...); };

// `fetch(Impl**)` gives an implementation object or a failure; the result is `wrap(object, more...)`, or
// Nothing when there is no object.
template <class Impl, class Interface, class Fetch, class Wrap, class... More>
HRESULT AnswerWrapped(Interface** result, Fetch&& fetch, Wrap&& wrap, More&... more) noexcept {
    return Answer(result, [&] {
        ComPtr<Impl> object;
        const HRESULT code = fetch(object.Put());
        return FAILED(code) || !object ? code : SetResult(result, wrap(object.Get(), more...));
    });
}

}  // namespace qo::automation
