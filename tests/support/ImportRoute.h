#pragma once

#include <string_view>

#include "base/WinApi.h"

namespace liro::test {

// While it lives, a module's calls of one imported function go to `target`.
class ImportRoute {
public:
    template <class Function>
    ImportRoute(HMODULE module, std::string_view function, Function* target)
        : ImportRoute(module, function, reinterpret_cast<ULONGLONG>(target)) {}
    ImportRoute(const ImportRoute&) = delete;
    ImportRoute& operator=(const ImportRoute&) = delete;
    ~ImportRoute();

private:
    ImportRoute(HMODULE module, std::string_view function, ULONGLONG target);

    ULONGLONG& m_slot;
    ULONGLONG m_previous;
};

}  // namespace liro::test
