#pragma once

#include <cstdint>
#include <optional>

#include "base/RefCounted.h"
#include "hostapi/ILiroPluginHelper.h"

namespace PLUGIN {

// The up-to-date check of a plug-in definition. It answers no query but that for its own interface.
class CLiroPluginHelper final : public qo::RefCounted<ILiroPluginHelper> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;
    ExportTimeOrder CompareExportTime(qo::qar::IEnvironment* environment, const StringBase& storeType,
                                      const StringBase& filePath) override;

    // Seconds since 1904; nothing when the store type or its definition cannot be found or read. A definition
    // without an export time is older than any other.
    static std::optional<std::int64_t> ReadRegisteredExportTime(qo::qar::IEnvironment& environment,
                                                                const StringBase& storeType);
    static std::optional<std::int64_t> ReadFileExportTime(const StringBase& filePath,
                                                          const StringBase& storeType);
};

}  // namespace PLUGIN
