#pragma once

#include "plgcfg/ISourceType.h"

namespace PlgCfg {

// One configured data source: a section of the data-source file, together with the keys of its type.
class iSource : public iSourceType {
public:
    virtual StringBase GetSourceName() = 0;
    virtual bool IsOfType(const StringBase& typeName) = 0;
    // This object goes on with the type that it was opened with.
    virtual bool SetSourceType(const StringBase& typeName) = 0;
    virtual StringBase GetParams() = 0;
    virtual bool SetParams(const StringBase& text) = 0;
    // The source's own name counts as taken, but not in another case of letters.
    virtual RenameResult RenameSource(const StringBase& name) = 0;
    // Writes the default of the host's own two sources, which are protected.
    virtual bool IsSourceProtected() = 0;
    virtual WriteResult SetSourceProtected(bool isProtected) = 0;

protected:
    ~iSource() = default;
};

}  // namespace PlgCfg
