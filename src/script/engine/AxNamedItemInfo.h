#pragma once

#include <string>
#include <utility>

#include "base/ComPtr.h"

namespace qo::script {

// An object that a script sees by name.
struct AxNAMEDITEMINFO {
    AxNAMEDITEMINFO() = default;

    // Without `holdsReference` the caller keeps the object alive.
    AxNAMEDITEMINFO(std::wstring itemName, std::wstring text, IUnknown* item, DWORD itemFlags,
                    bool holdsReference)
        : name(std::move(itemName)),
          secondText(std::move(text)),
          flags(itemFlags),
          object(item),
          reference(holdsReference ? item : nullptr) {}

    std::wstring name;
    std::wstring secondText;
    DWORD flags = 0;  // SCRIPTITEM_...
    IUnknown* object = nullptr;
    ComPtr<IUnknown> reference;  // The object, or null.
};

}  // namespace qo::script
