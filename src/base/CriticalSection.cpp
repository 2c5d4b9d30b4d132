#include "base/CriticalSection.h"

namespace qo {

pkl::osdep::CriticalSection& ProcessWideLock() noexcept {
    static pkl::osdep::CriticalSection section;
    return section;
}

}  // namespace qo
