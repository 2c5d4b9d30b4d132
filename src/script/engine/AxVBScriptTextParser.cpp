#include "script/engine/AxVBScriptTextParser.h"

#include <algorithm>
#include <cwctype>
#include <utility>

namespace qo::script {
namespace {

constexpr std::wstring_view kSub = L"sub";
constexpr std::wstring_view kFunction = L"function";
constexpr std::wstring_view kEnd = L"end";

bool IsBlank(wchar_t unit) {
    return unit == L' ' || unit == L'\t';
}

bool IsLetterOrDigit(wchar_t unit) {
    return std::iswalnum(unit) != 0;
}

std::wstring_view TakeWhile(std::wstring_view& text, bool (*belongs)(wchar_t)) {
    const std::wstring_view taken(text.begin(), std::ranges::find_if_not(text, belongs));
    text.remove_prefix(taken.size());
    return taken;
}

bool TakeBlanks(std::wstring_view& text) {
    return !TakeWhile(text, IsBlank).empty();
}

// `keyword` is in lower case.
bool TakeKeyword(std::wstring_view& text, std::wstring_view keyword) {
    const auto lower = [](wchar_t unit) { return static_cast<wchar_t>(std::towlower(unit)); };
    if (!std::ranges::equal(text.substr(0, keyword.size()), keyword, {}, lower))
        return false;
    text.remove_prefix(keyword.size());
    return true;
}

}  // namespace

AxTextPiece CAxVBScriptTextParser::ParseNextProcedure(std::wstring_view& text) const {
    AxTextPiece piece;
    std::wstring line = TakeLine(text);
    const auto header = ParseProcedureHeader(line);
    if (!header) {
        piece.body = std::move(line);
        return piece;
    }

    piece.objectName = header->objectName;
    piece.eventName = header->eventName;
    piece.header = std::move(line);
    while (!text.empty()) {
        line = TakeLine(text);
        if (IsEndLine(line, header->isFunction)) {
            piece.endLine = std::move(line);
            text.remove_prefix(std::min(text.find_first_not_of(kLineEnd), text.size()));
            return piece;
        }
        piece.body += line;
    }
    piece.endLine = GetEndKeyword(header->isFunction).append(kLineEnd);
    return piece;
}

std::optional<AxProcedureHeader> CAxVBScriptTextParser::ParseProcedureHeader(std::wstring_view line) const {
    AxProcedureHeader header;
    TakeBlanks(line);
    header.isFunction = TakeKeyword(line, kFunction);
    if (!header.isFunction && !TakeKeyword(line, kSub))
        return std::nullopt;
    if (!TakeBlanks(line) || line.empty() || !std::iswalpha(line.front()))
        return std::nullopt;

    // Sub A_B_C handles event B of object A: each name ends at an underscore.
    header.eventName = TakeWhile(line, IsLetterOrDigit);
    if (TakeKeyword(line, L"_"))
        header.objectName = std::exchange(header.eventName, TakeWhile(line, IsLetterOrDigit));
    if (header.eventName.empty())
        return std::nullopt;
    return header;
}

std::wstring CAxVBScriptTextParser::GetEndKeyword(bool isFunction) const {
    return isFunction ? L"End Function" : L"End Sub";
}

bool CAxVBScriptTextParser::IsEndLine(std::wstring_view line, bool isFunction) {
    TakeBlanks(line);
    return TakeKeyword(line, kEnd) && TakeBlanks(line) && TakeKeyword(line, isFunction ? kFunction : kSub) &&
           TakeWhile(line, IsLetterOrDigit).empty();
}

}  // namespace qo::script
