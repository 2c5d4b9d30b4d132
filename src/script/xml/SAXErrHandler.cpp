#include "script/xml/SAXErrHandler.h"

namespace qo::script {

void CSAXErrHandler::warning(const xercesc::SAXParseException& problem) {
    m_hasWarning = true;
    Keep(problem);
}

void CSAXErrHandler::error(const xercesc::SAXParseException& problem) {
    m_hasError = true;
    Keep(problem);
}

void CSAXErrHandler::fatalError(const xercesc::SAXParseException& problem) {
    m_hasError = true;
    Keep(problem);
}

void CSAXErrHandler::Keep(const xercesc::SAXParseException& problem) {
    const auto text = [](const XMLCh* id) { return id ? std::wstring(id) : std::wstring(); };
    m_position = {problem.getColumnNumber(), problem.getLineNumber(), text(problem.getPublicId()),
                  text(problem.getSystemId())};
}

}  // namespace qo::script
