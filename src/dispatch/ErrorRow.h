#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "base/WinApi.h"
#include "dispatch/MessageId.h"

namespace qo::dispatch {

// A late-bound call that failed, as the words of its message may look at it.
struct FailedCall {
    IDispatch& target;
    std::wstring_view member;
    // In the member's order and converted to its types; a setter's value comes last.
    std::span<const VARIANT> arguments;
};

// What fills one placeholder of a message: a fixed text, or a function of the call.
class Word {
public:
    using Function = std::wstring (*)(const FailedCall&);

    constexpr Word() noexcept = default;
    constexpr Word(const wchar_t* text) noexcept : m_text(text) {}
    constexpr Word(Function function) noexcept : m_function(function) {}

    std::wstring For(const FailedCall& call) const { return m_function ? m_function(call) : m_text; }

private:
    const wchar_t* m_text = L"";
    Function m_function = nullptr;
};

// A message under the number of one entry and with the text of another, for a failure that a member reports
// under one number whatever its cause, where the number's own text names only one of the causes.
struct WordedAs {
    MessageId number;
    MessageId text;
};

// The automation error that one failure code of a member raises. With kNoMessage, Invoke fails with the code.
struct ErrorRow {
    static constexpr std::size_t kMaxWords = 3;

    constexpr ErrorRow(HRESULT failure, MessageId id, Word first = {}, Word second = {},
                       Word third = {}) noexcept
        : ErrorRow(failure, WordedAs{id, id}, first, second, third) {}
    constexpr ErrorRow(HRESULT failure, WordedAs worded, Word first = {}, Word second = {},
                       Word third = {}) noexcept
        : code(failure), message(worded.number), text(worded.text), words{first, second, third} {}

    HRESULT code;
    // What the script sees as Err.Number.
    MessageId message;
    // The entry whose text, with the words in its placeholders, is Err.Description.
    MessageId text;
    std::array<Word, kMaxWords> words;
};

// A view of rows: of a constant array, or of a braced list, which lasts to the end of the full expression.
struct ErrorRows : std::span<const ErrorRow> {
    using span::span;
    constexpr ErrorRows(std::initializer_list<ErrorRow> rows) noexcept : span(rows.begin(), rows.size()) {}
};

// The value as text, up to the first NUL, which would cut a message short. Empty when it has no text form.
std::wstring TextOf(const VARIANT& value);

// A double cut to a 32-bit integer, as text; the lowest such integer when it does not fit.
std::wstring TruncatedTextOf(double value);

// The words that most messages need. Arguments are counted from 0.

inline std::wstring MemberName(const FailedCall& call) {
    return std::wstring(call.member);
}

template <std::size_t kIndex>
std::wstring Argument(const FailedCall& call) {
    return TextOf(call.arguments[kIndex]);
}

// For a double argument in a %d placeholder.
template <std::size_t kIndex>
std::wstring TruncatedArgument(const FailedCall& call) {
    return TruncatedTextOf(call.arguments[kIndex].dblVal);
}

}  // namespace qo::dispatch
