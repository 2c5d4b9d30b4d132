#pragma once

#include <cstdint>
#include <string_view>

#include "base/StringBase.h"

namespace qo {

// Cuts its own copy of a text into tokens, each with its own sets of characters.
class StringTokenizer {
public:
    explicit StringTokenizer(std::wstring_view text) : m_text(text) {}

    // Passes over the characters of `skip`, then takes those before the first of `delimiters`, which is
    // consumed. The token may be empty and lasts until the next one; null when only `skip` is left.
    const StringBase* NextToken(std::wstring_view skip, std::wstring_view delimiters);

    const StringBase& Token() const noexcept { return m_token; }
    const StringBase& Text() const noexcept { return m_text; }
    // StringBase::npos after a search that found nothing.
    std::uint64_t TokenStart() const noexcept { return m_tokenStart; }
    // Where the next search starts.
    std::uint64_t Position() const noexcept { return m_position; }

private:
    StringBase m_token;
    StringBase m_text;
    std::uint64_t m_tokenStart = 0;
    std::uint64_t m_position = 0;
};

}  // namespace qo

using qo::StringTokenizer;
