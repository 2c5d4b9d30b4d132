#pragma once

#include <new>
#include <utility>

#include "base/ComPtr.h"
#include "util/file/Exception.h"

namespace qo::util::file {

// MakeCom for the library's factories, which report lack of memory with a text of their own.
template <class T, class... Arguments>
ComPtr<T> MakeOrThrow(const wchar_t* message, Arguments&&... arguments) {
    try {
        return MakeCom<T>(std::forward<Arguments>(arguments)...);
    } catch (const std::bad_alloc&) {
        throw Exception(tStatus::OutOfMemory, message);
    }
}

}  // namespace qo::util::file
