#include "base/StringTokenizer.h"

#include <algorithm>

namespace qo {

const StringBase* StringTokenizer::NextToken(std::wstring_view skip, std::wstring_view delimiters) {
    m_tokenStart = m_text.FindFirstNotOf(skip, m_position);
    if (m_tokenStart == StringBase::npos)
        return nullptr;

    const auto end = std::min(m_text.FindFirstOf(delimiters, m_tokenStart), m_text.Length());
    m_token = m_text.View().substr(m_tokenStart, end - m_tokenStart);
    m_position = std::min(end + 1, m_text.Length());
    return &m_token;
}

}  // namespace qo
