#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qo::script {

// What a procedure's first line says. An event handler is named OBJECT_EVENT; a plain procedure has its name
// as the event and no object.
struct AxProcedureHeader {
    std::wstring objectName;
    std::wstring eventName;
    bool isFunction = false;
};

// One procedure, or one line outside all procedures: that has no names and is the body.
struct AxTextPiece {
    std::wstring objectName;
    std::wstring eventName;
    std::wstring header;
    std::wstring body;
    std::wstring endLine;
};

// Cuts script text into procedures. Every line that it hands out ends in CR LF.
class CAxTextParser {
public:
    static constexpr std::wstring_view kLineEnd = L"\r\n";

    virtual ~CAxTextParser() = default;

    // Takes the next piece off the front of `text`, and the empty lines behind a procedure with it.
    virtual AxTextPiece ParseNextProcedure(std::wstring_view& text) const = 0;
    virtual std::optional<AxProcedureHeader> ParseProcedureHeader(std::wstring_view line) const = 0;
    virtual std::wstring GetEndKeyword(bool isFunction) const = 0;

    // Takes the first line off `text`; CR LF, CR and LF each end one.
    static std::wstring TakeLine(std::wstring_view& text);
};

}  // namespace qo::script
