#pragma once

#include "base/WinApi.h"

namespace qo {

// A module's export as the function pointer that the caller knows it to be; null when it has none.
template <class FunctionPointer>
FunctionPointer FindExport(HMODULE module, const char* name) noexcept {
    return reinterpret_cast<FunctionPointer>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace qo
