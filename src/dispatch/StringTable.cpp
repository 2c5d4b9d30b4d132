/*
 * Finds message texts in the string table of the module that contains this code, and fills their
 * placeholders in one left-to-right pass.
 */
#include "dispatch/StringTable.h"

namespace qo::dispatch {

std::wstring_view LoadText(MessageId id) noexcept {
    // Given no room, LoadString hands out the address of the resource itself.
    const wchar_t* text = L"";
    const int length = LoadStringW(ResourceModule(), id, reinterpret_cast<wchar_t*>(&text), 0);
    // The resource text need not end in a NUL, so only the length bounds the view.
    return length > 0 ? std::wstring_view(text, static_cast<std::size_t>(length)) : std::wstring_view(L"");
}

HMODULE ResourceModule() noexcept {
    static const wchar_t anchor = 0;
    HMODULE module = nullptr;
    // The anchor's address identifies the module; its reference count stays unchanged, so nothing
    // is to be freed.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       &anchor, &module);
    return module;
}

std::wstring FillPlaceholders(std::wstring_view pattern, std::span<const std::wstring> words) {
    std::wstring text;
    while (!pattern.empty()) {
        const std::wstring_view head = pattern.substr(0, 2);
        // With the words "5" and "Size", "%d: %s, %s" becomes "5: Size, %s".
        if (!words.empty() && (head == L"%s" || head == L"%d" || head == L"%i")) {
            text += words.front();
            words = words.subspan(1);
            pattern.remove_prefix(head.size());
        } else {
            text += pattern.front();
            pattern.remove_prefix(1);
        }
    }
    return text;
}

}  // namespace qo::dispatch
