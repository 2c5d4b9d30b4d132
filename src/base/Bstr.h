#pragma once

#include <climits>
#include <new>
#include <string_view>
#include <utility>

#include "base/WinApi.h"

namespace qo {

// The text of a BSTR, embedded NULs included; a null BSTR is the empty text.
inline std::wstring_view ViewOf(BSTR text) noexcept {
    return text ? std::wstring_view(text, SysStringLen(text)) : std::wstring_view(L"");
}

// Owns one BSTR.
class Bstr {
public:
    Bstr() noexcept = default;

    // Throws std::bad_alloc.
    explicit Bstr(std::wstring_view text)
        : m_text(text.size() <= INT_MAX ? SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))
                                        : nullptr) {
        if (!m_text)
            throw std::bad_alloc();
    }

    Bstr(Bstr&& other) noexcept : m_text(other.Detach()) {}
    Bstr& operator=(Bstr&& other) noexcept {
        std::swap(m_text, other.m_text);
        return *this;
    }
    ~Bstr() { SysFreeString(m_text); }

    BSTR Get() const noexcept { return m_text; }
    std::wstring_view View() const noexcept { return ViewOf(m_text); }

    // Hands the text to the caller, who frees it.
    [[nodiscard]] BSTR Detach() noexcept { return std::exchange(m_text, nullptr); }

    // Frees the text and gives the slot for an out argument to fill.
    BSTR* Put() noexcept {
        SysFreeString(Detach());
        return &m_text;
    }

private:
    BSTR m_text = nullptr;
};

}  // namespace qo
