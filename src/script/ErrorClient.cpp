#include "script/ErrorClient.h"

#include <utility>

#include "dispatch/StringTable.h"
#include "liroImpl/model/com/CollectionImpl.h"

namespace qo::script {

HRESULT CErrorClient::QueryInterface(REFIID, void** out) {
    return qar::com::RefuseQuery(out);
}

void CErrorClient::OnScriptError(const VBSErrorInfo& error) {
    Report(dispatch::MessageText(dispatch::kMsgScriptError, error.line, error.message), RunError::Script);
}

void CErrorClient::Report(std::wstring_view text, RunError code) {
    if (!std::exchange(m_reported, true))
        m_plugin->SetError(text, static_cast<std::int32_t>(code));
}

void CErrorClient::ReportId(dispatch::MessageId id, RunError code) {
    Report(dispatch::LoadText(id), code);
}

}  // namespace qo::script
