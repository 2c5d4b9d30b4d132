#include "datacache/entity/IdText.h"

#include <cwchar>
#include <cwctype>
#include <string>

namespace DataCache {
namespace {

// Unsigned: a sign is no part of a number.
bool ReadNumber(const wchar_t*& text, std::uint32_t& number) noexcept {
    while (std::iswspace(*text))
        ++text;
    if (*text < L'0' || *text > L'9')
        return false;
    const wchar_t* const start = text;
    wchar_t* end = nullptr;
    number = std::wcstoul(start, &end, 10);
    text = end;
    return text != start;
}

}  // namespace

StringBase IdText(std::uint32_t position) {
    return StringBase(std::to_string(position));
}

StringBase IdText(std::uint32_t group, std::uint32_t channel) {
    return StringBase(std::to_string(group) + ' ' + std::to_string(channel));
}

bool ParseId(const StringBase& text, std::uint32_t& position) noexcept {
    const wchar_t* next = text.CStr();
    return ReadNumber(next, position);
}

bool ParseId(const StringBase& text, std::uint32_t& group, std::uint32_t& channel) noexcept {
    const wchar_t* next = text.CStr();
    return ReadNumber(next, group) && ReadNumber(next, channel);
}

}  // namespace DataCache
