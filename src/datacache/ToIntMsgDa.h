#pragma once

#include <concepts>
#include <cstdint>
#include <string>

#include "base/StringBase.h"
#include "datacache/ErrCodeDa.h"

namespace DataCache {

// A code with a text: thrown to the host by value, and the status record of the two exported functions.
class ToIntMsgDa {
public:
    ToIntMsgDa() = default;
    explicit ToIntMsgDa(cErrCodeDa code, StringBase text = {});

    // Keeps the text.
    ToIntMsgDa& operator=(cErrCodeDa code) noexcept {
        SetCode(code);
        return *this;
    }

    cErrCodeDa GetCode() const noexcept { return m_code; }
    void SetCode(cErrCodeDa code) noexcept { m_code = code; }
    const StringBase& GetText() const noexcept { return m_text; }
    void SetText(const StringBase& text) { m_text = text; }
    bool operator==(cErrCodeDa code) const noexcept { return m_code == code; }

    void Clear();

    // Starts the message anew, as in "main(65): ERROR(81): ". The path may be null.
    ToIntMsgDa& SetHeader(const char* sourcePath, std::uint32_t line, cErrCodeDa code);

    ToIntMsgDa& Append(const StringBase& text);
    ToIntMsgDa& Append(const wchar_t* text) { return Append(StringBase(text)); }
    ToIntMsgDa& Append(const char* text) { return Append(StringBase(text)); }
    ToIntMsgDa& Append(double number);
    ToIntMsgDa& Append(std::integral auto number) { return Append(std::to_string(number).c_str()); }

private:
    cErrCodeDa m_code = cErrCodeDa::kNone;
    StringBase m_text;
};

}  // namespace DataCache
