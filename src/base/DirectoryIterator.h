#pragma once

#include "base/StringBase.h"
#include "base/Vector.h"

namespace qo::pkl::osdep {

// Lists what a folder holds. No search stays open between calls.
class DirectoryIterator {
public:
    // Every entry that matches the pattern's wildcards, "." and ".." and hidden ones included, each behind
    // the pattern's own drive and folder. Empty when nothing matches or there is no such folder.
    static Vector<StringBase> List(const StringBase& pattern);
};

}  // namespace qo::pkl::osdep
