/*
 * Keeps the first error met while arguments are made, as text for the user, and lends the
 * collected arguments to a call.
 */
#include "script/definition/ParameterList.h"

#include "dispatch/StringTable.h"

namespace qo::script {

using qar::com::cErrCode;

void CParameterList::SetError(cErrCode code, const TemplateParameter& parameter, const std::wstring& value) {
    // Later errors return here, so the text stays that of the first parameter that failed.
    if (std::exchange(m_hasError, true))
        return;
    if (code == cErrCode::kOutOfMemory)
        m_errorText = dispatch::MessageText(dispatch::kMsgOutOfMemory);
    else if (code == cErrCode::kCannotRead)
        m_errorText = dispatch::MessageText(dispatch::kMsgCannotOpenFile, value);
    else if (code == cErrCode::kOutOfRange)
        m_errorText = dispatch::MessageText(dispatch::kMsgBadParameterString, parameter.name);
}

DISPPARAMS CParameterList::ToArgumentArray() noexcept {
    // No argument is named. A later Append may move the storage, so take the block after the last
    // one.
    return {m_arguments.data(), nullptr, static_cast<UINT>(m_arguments.size()), 0};
}

}  // namespace qo::script
