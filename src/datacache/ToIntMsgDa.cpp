#include "datacache/ToIntMsgDa.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>
#include <utility>

namespace DataCache {

ToIntMsgDa::ToIntMsgDa(cErrCodeDa code, StringBase text) : m_code(code), m_text(std::move(text)) {
    static_assert(offsetof(ToIntMsgDa, m_code) == 0 && offsetof(ToIntMsgDa, m_text) == 8 &&
                  sizeof(ToIntMsgDa) == 32);
}

void ToIntMsgDa::Clear() {
    m_code = cErrCodeDa::kNone;
    m_text = L"";
}

ToIntMsgDa& ToIntMsgDa::SetHeader(const char* sourcePath, std::uint32_t line, cErrCodeDa code) {
    std::string_view name = sourcePath ? sourcePath : "";
    name.remove_prefix(name.find_last_of("/\\") + 1);
    name = name.substr(0, name.rfind('.'));

    m_text = StringBase(name);
    m_code = code;
    Append(L"(").Append(static_cast<std::int32_t>(line));
    return Append(L"): ERROR(").Append(static_cast<std::int32_t>(code)).Append(L"): ");
}

ToIntMsgDa& ToIntMsgDa::Append(const StringBase& text) {
    m_text.Append(text);
    return *this;
}

ToIntMsgDa& ToIntMsgDa::Append(double number) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%g", number);
    return Append(text.data());
}

}  // namespace DataCache
