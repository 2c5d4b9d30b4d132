#pragma once

#include <cstdint>

#include "base/InterfaceId.h"
#include "base/StringBase.h"

namespace qo::qar {
struct IEnvironment;
}

namespace PLUGIN {

// How the definition in a file stands to the one that the host has registered.
enum class ExportTimeOrder : std::int32_t { Equal = 0, FileIsOlder = 1, FileIsNewer = 2, Unknown = 3 };

// Lets the host find out whether a registered plug-in definition is up to date. The plug-in interface object
// hands it out on a query.
struct ILiroPluginHelper : IUnknown {
    static constexpr IID kIid = qo::pkl::MakeGuid("{47D663E7-7FEF-47E2-85A3-A7C43251EDFB}");

    // Compares, to the second, the "lastexporttime" of the store type in the host's configuration with that
    // in a store-type configuration file.
    virtual ExportTimeOrder CompareExportTime(qo::qar::IEnvironment* environment, const StringBase& storeType,
                                              const StringBase& filePath) = 0;
};

}  // namespace PLUGIN
