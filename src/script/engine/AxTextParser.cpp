#include "script/engine/AxTextParser.h"

namespace qo::script {

std::wstring CAxTextParser::TakeLine(std::wstring_view& text) {
    std::wstring line(text.substr(0, text.find_first_of(kLineEnd)));
    text.remove_prefix(line.size());
    for (const wchar_t end : kLineEnd) {
        if (text.starts_with(end))
            text.remove_prefix(1);
    }
    return line.append(kLineEnd);
}

}  // namespace qo::script
