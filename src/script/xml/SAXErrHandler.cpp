/*
 * Each report moves the last position, but only the first error also sets the words and the place
 * that explain a failure, as later errors may merely follow from it.
 */
#include "script/xml/SAXErrHandler.h"

#include <utility>

namespace qo::script {

void CSAXErrHandler::warning(const xercesc::SAXParseException& problem) {
    m_hasWarning = true;
    Keep(problem);
}

void CSAXErrHandler::error(const xercesc::SAXParseException& problem) {
    KeepFirstError(problem);
}

void CSAXErrHandler::fatalError(const xercesc::SAXParseException& problem) {
    KeepFirstError(problem);
}

void CSAXErrHandler::KeepFirstError(const xercesc::SAXParseException& problem) {
    Keep(problem);
    // The exchange yields the old flag, so this runs once until resetErrors clears it. Keep must
    // come first, as it fills the position copied here.
    if (!std::exchange(m_hasError, true)) {
        m_firstError = problem.getMessage() ? problem.getMessage() : L"";
        m_firstErrorPosition = m_position;
    }
}

void CSAXErrHandler::Keep(const xercesc::SAXParseException& problem) {
    const auto text = [](const XMLCh* id) { return id ? std::wstring(id) : std::wstring(); };
    m_position = {problem.getColumnNumber(), problem.getLineNumber(), text(problem.getPublicId()),
                  text(problem.getSystemId())};
}

}  // namespace qo::script
