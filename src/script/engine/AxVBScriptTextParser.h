#pragma once

#include "script/engine/AxTextParser.h"

namespace qo::script {

// The text parser for VBScript. It knows Sub, Function and End only: "Private Sub" begins no procedure.
class CAxVBScriptTextParser : public CAxTextParser {
public:
    // A procedure that the text leaves open is given an end line.
    AxTextPiece ParseNextProcedure(std::wstring_view& text) const override;
    std::optional<AxProcedureHeader> ParseProcedureHeader(std::wstring_view line) const override;
    std::wstring GetEndKeyword(bool isFunction) const override;

    static bool IsEndLine(std::wstring_view line, bool isFunction);
};

}  // namespace qo::script
