#include "base/StringTokenizer.h"

#include <algorithm>

namespace qo {

const StringBase* StringTokenizer::NextToken(std::wstring_view skip, std::wstring_view delimiters) {
    // The text is a StringBase, so every position fits its 32-bit size.
    const StringBase::Size start = m_text.FindFirstNotOf(skip, static_cast<StringBase::Size>(m_position));
    m_tokenStart = start;
    if (start == StringBase::npos)
        return nullptr;

    const StringBase::Size end = std::min(m_text.FindFirstOf(delimiters, start), m_text.Length());
    m_token = m_text.View().substr(start, end - start);
    m_position = std::min(end + 1, m_text.Length());
    return &m_token;
}

}  // namespace qo
