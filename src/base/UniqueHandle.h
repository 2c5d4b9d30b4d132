#pragma once

#include <memory>
#include <type_traits>

#include "base/WinApi.h"

namespace qo {

template <auto Close>
struct HandleCloser {
    template <class Handle>
    void operator()(Handle handle) const noexcept {
        Close(handle);
    }
};

// Owns a Windows handle that `Close` gives back. Null means none.
template <class Handle, auto Close>
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<Handle>, HandleCloser<Close>>;

using FileHandle = UniqueHandle<HANDLE, CloseHandle>;
using FindHandle = UniqueHandle<HANDLE, FindClose>;
using KeyHandle = UniqueHandle<HKEY, RegCloseKey>;
using ModuleHandle = UniqueHandle<HMODULE, FreeLibrary>;

// File and search functions report failure as INVALID_HANDLE_VALUE, which an owner must not hold.
inline HANDLE NullIfInvalid(HANDLE handle) noexcept {
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

}  // namespace qo
