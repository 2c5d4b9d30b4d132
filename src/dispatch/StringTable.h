#pragma once

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>

#include "base/WinApi.h"
#include "dispatch/MessageId.h"

namespace qo::dispatch {

// The module that holds our resources: the DLL, not the host's program.
HMODULE ResourceModule() noexcept;

// The text as the module's string table holds it, valid while the module is loaded; empty for an unknown id.
std::wstring_view LoadText(MessageId id) noexcept;

// Puts the words, in order, in place of the pattern's %s, %d and %i. The words themselves are not searched
// for placeholders, and a placeholder without a word stays as it is.
std::wstring FillPlaceholders(std::wstring_view pattern, std::span<const std::wstring> words);

// A message with its placeholders filled. Each word is an integer or converts to std::wstring_view.
template <class... Words>
std::wstring MessageText(MessageId id, const Words&... words) {
    [[maybe_unused]] const auto toText = []<class Word>(const Word& word) {
        if constexpr (std::integral<Word>)
            return std::to_wstring(word);
        else
            return std::wstring(std::wstring_view(word));
    };
    const std::array<std::wstring, sizeof...(Words)> texts{toText(words)...};
    return FillPlaceholders(LoadText(id), texts);
}

}  // namespace qo::dispatch
