#pragma once

#include <cstdint>
#include <string_view>

#include "base/RefCounted.h"
#include "dispatch/MessageId.h"
#include "liroImpl/model/ILiroPluginImpl.h"
#include "script/engine/IVBSErrorClient.h"

namespace qo::script {

// The codes with which a failed run is stored in the plug-in object.
enum class RunError : std::int32_t {
    Unknown = -1,
    OutOfMemory = 81,
    UnreadableFormat = 86,
    Script = 209,
    BadInput = 210,  // The definition, the parameterization or the script file.
    RaisedByScript = 1111,
};

// Hands the first failure of a run to the plug-in object, and drops all that follow from it.
class CErrorClient final : public RefCounted<IVBSErrorClient> {
public:
    explicit CErrorClient(qar::liroImpl::ILiroPluginImpl* plugin) noexcept : m_plugin(plugin) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override;
    void OnScriptError(const VBSErrorInfo& error) override;

    void Report(std::wstring_view text, RunError code);
    void ReportId(dispatch::MessageId id, RunError code);
    bool HasReported() const noexcept { return m_reported; }

private:
    ComPtr<qar::liroImpl::ILiroPluginImpl> m_plugin;
    bool m_reported = false;
};

}  // namespace qo::script
