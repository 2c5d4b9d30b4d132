#include "base/DirectoryIterator.h"

#include <utility>

#include "base/SplitPath.h"
#include "base/UniqueHandle.h"
#include "base/WinApi.h"

namespace qo::pkl::osdep {

Vector<StringBase> DirectoryIterator::List(const StringBase& pattern) {
    Vector<StringBase> entries;
    WIN32_FIND_DATAW entry{};
    const FindHandle search(NullIfInvalid(FindFirstFileW(pattern.CStr(), &entry)));
    if (!search)
        return entries;

    const StringBase folder = qar::com::SplitPath(pattern).DriveAndFolder();
    do {
        entries.PushBack(folder + entry.cFileName);
    } while (FindNextFileW(search.get(), &entry));
    // A copy has no spare capacity.
    return {std::as_const(entries)};
}

}  // namespace qo::pkl::osdep
