#include "script/engine/AxScriptErrorInfo.h"

#include "base/Bstr.h"
#include "script/engine/ExceptionInfo.h"

namespace qo::script {

AxSCRIPTERRORINFO::AxSCRIPTERRORINFO(IActiveScriptError& source, bool whileParsing)
    : isSyntaxError(whileParsing), error(&source) {
    source.GetSourcePosition(&sourceContext, &line, &character);

    Bstr text;
    source.GetSourceLineText(text.Put());
    sourceLine = text.View();

    ExceptionInfo exception;
    source.GetExceptionInfo(&exception);
    description = ViewOf(exception.bstrDescription);
}

}  // namespace qo::script
