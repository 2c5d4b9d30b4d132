#include "support/ImportRoute.h"

#include <stdexcept>
#include <string>

namespace liro::test {
namespace {

template <class T>
T* At(HMODULE module, ULONGLONG offset) {
    return reinterpret_cast<T*>(reinterpret_cast<char*>(module) + offset);
}

ULONGLONG& ImportSlot(HMODULE module, std::string_view function) {
    const auto* headers = At<IMAGE_NT_HEADERS>(module, At<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (auto* library = At<IMAGE_IMPORT_DESCRIPTOR>(module, imports); library->Name; ++library) {
        auto* slot = At<ULONGLONG>(module, library->FirstThunk);
        for (auto* name = At<ULONGLONG>(module, library->OriginalFirstThunk); *name; ++name, ++slot) {
            if (!IMAGE_SNAP_BY_ORDINAL(*name) &&
                function == At<char>(module, *name + offsetof(IMAGE_IMPORT_BY_NAME, Name)))
                return *slot;
        }
    }
    throw std::runtime_error("the DLL does not import " + std::string(function));
}

void Overwrite(ULONGLONG& slot, ULONGLONG target) {
    DWORD protection = 0;
    VirtualProtect(&slot, sizeof slot, PAGE_READWRITE, &protection);
    slot = target;
    VirtualProtect(&slot, sizeof slot, protection, &protection);
}

}  // namespace

ImportRoute::ImportRoute(HMODULE module, std::string_view function, ULONGLONG target)
    : m_slot(ImportSlot(module, function)), m_previous(m_slot) {
    Overwrite(m_slot, target);
}

ImportRoute::~ImportRoute() {
    Overwrite(m_slot, m_previous);
}

}  // namespace liro::test
