#include "script/LiroPluginHelper.h"

std::optional<std::int64_t> PLUGIN::CLiroPluginHelper::ReadRegisteredExportTime(qo::qar::IEnvironment&, const StringBase&) {
    return std::nullopt;
}
