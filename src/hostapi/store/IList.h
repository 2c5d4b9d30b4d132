#pragma once

#include <cstdint>

#include "base/StringBase.h"
#include "base/WinApi.h"

namespace qo::qar {

// A list of the host's objects with a cursor. A new list stands at its first item, and its count is stable.
template <class Item>
struct IList : IUnknown {
    virtual std::uint32_t GetCount() = 0;
    // Null after the last.
    virtual Item* Next() = 0;
    virtual void Reset() = 0;
};

// A list of attribute names.
struct INameList : IUnknown {
    virtual std::uint32_t GetCount() = 0;
    // Valid until the list is released.
    virtual const StringBase* GetNames() = 0;
};

}  // namespace qo::qar
