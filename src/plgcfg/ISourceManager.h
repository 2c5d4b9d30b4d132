#pragma once

#include <cstdint>

#include "base/ComPtr.h"
#include "base/Vector.h"
#include "plgcfg/ISource.h"

namespace PlgCfg {

using NameList = qo::pkl::Vector<StringBase>;

enum class AddResult : std::int32_t { kAdded = 0, kNotWritten = 1, kNameTaken = 2, kInvalidName = 4 };

enum class ConfigFile : std::int32_t { kSources = 0, kSourceTypes = 1 };

// Any other state locks a file, as it is at first: its path is neither set nor read, and nothing in it is
// opened, added or removed. The state of the source-type file holds for the supplementary file too.
inline constexpr std::int32_t kFileUnlocked = 0;

enum class Parameter : std::int32_t {
    kSourceFile = 0,
    kSourceTypeFile = 1,
    kExtraOcx = 2,       // appends; cannot be read
    kWorkingFolder = 3,  // where relative file names are looked up; ends with a backslash
    // Hidden source types are listed when the first is 2 or more, the second 1 or more or the third 2 or
    // more.
    kVisibility1 = 5,
    kVisibility2 = 6,
    kVisibility3 = 7,
    kSupplementaryFile = 8,  // holds the types that scripts define; cannot be read
};

// The host's source types and data sources, as its INI files hold them. Failures are results, and nothing
// throws, here or in the objects that it opens. For one thread at a time.
class iSourceManager {
public:
    // "DAT" and the types that this plug-in serves are hidden; see Parameter.
    virtual NameList GetSourceTypeNames() = 0;
    // All sources for an empty type name.
    virtual NameList GetSourceNames(const StringBase& typeName) = 0;
    // Appends the extra files, then those of the listed types.
    virtual void GetOcxFileNames(NameList& names) = 0;

    // Null when there is none. Like the listing of types, these make the files that are missing.
    virtual qo::ComPtr<iSourceType> OpenSourceType(const StringBase& name) = 0;
    virtual qo::ComPtr<iSource> OpenSource(const StringBase& name) = 0;

    virtual AddResult AddSource(const StringBase& name, const StringBase& typeName,
                                const StringBase& params) = 0;
    virtual AddResult AddSourceType(const StringBase& name, const StringBase& plugIn,
                                    const StringBase& defaultCfg) = 0;
    // True also when there was none. The sources of a removed type stay.
    virtual bool RemoveSource(const StringBase& name) = 0;
    virtual bool RemoveSourceType(const StringBase& name) = 0;

    virtual void SetFileState(ConfigFile file, std::int32_t state) = 0;
    virtual bool SetParameter(Parameter parameter, const StringBase& text) = 0;
    virtual bool GetParameter(Parameter parameter, StringBase& text) = 0;
    virtual StringBase GetWorkingFolder() = 0;

    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

protected:
    ~iSourceManager() = default;
};

// The process-wide manager, which no release destroys.
iSourceManager& GetSourceManager();

// Null when memory is exhausted.
qo::ComPtr<iSourceManager> CreateSourceManager();

}  // namespace PlgCfg
