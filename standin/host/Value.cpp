#include "host/Value.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <type_traits>

#include "base/WinApi.h"

namespace liro::standin {
namespace {

template <class T>
std::string NumberText(T number) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(number))
            return "NaN";
        if (std::isinf(number))
            return number < 0 ? "-Infinity" : "Infinity";
    }
    std::array<char, 48> text;
    char* const last = text.data() + text.size();
    if constexpr (std::is_floating_point_v<T>) {
        // Left to itself, to_chars writes 100000 as 1e+05.
        if (std::abs(number) >= 1e-5 && std::abs(number) < 1e15)
            return {text.data(), std::to_chars(text.data(), last, number, std::chars_format::fixed).ptr};
    }
    return {text.data(), std::to_chars(text.data(), last, number).ptr};
}

bool IsExactly(double real, std::int64_t integer) {
    return real == static_cast<double>(integer) && real < 0x1p63 &&
           static_cast<std::int64_t>(real) == integer;
}

bool IsUnpairedSurrogate(std::wstring_view text, std::size_t i) {
    if (IS_HIGH_SURROGATE(text[i]))
        return i + 1 == text.size() || !IS_LOW_SURROGATE(text[i + 1]);
    return IS_LOW_SURROGATE(text[i]) && (i == 0 || !IS_HIGH_SURROGATE(text[i - 1]));
}

}  // namespace

bool Value::IsNumber() const {
    return std::visit([]<class T>(const T&) { return std::is_arithmetic_v<T>; }, m_content);
}

double Value::Number() const {
    return std::visit(
        []<class T>(const T& content) {
            if constexpr (std::is_arithmetic_v<T>)
                return static_cast<double>(content);
            else
                return 0.0;
        },
        m_content);
}

std::string Value::ToString() const {
    return std::visit(
        []<class T>(const T& content) -> std::string {
            if constexpr (std::is_arithmetic_v<T>)
                return NumberText(content);
            else if constexpr (std::is_same_v<T, std::wstring>)
                return Quoted(content);
            else if constexpr (std::is_same_v<T, Time>)
                return content.text;
            else
                return "-";
        },
        m_content);
}

bool Value::operator==(const Value& other) const {
    const auto* const integer = std::get_if<std::int64_t>(&m_content);
    const auto* const otherInteger = std::get_if<std::int64_t>(&other.m_content);
    if (!IsNumber() || !other.IsNumber() || (integer && otherInteger))
        return m_content == other.m_content;
    if (integer || otherInteger)
        return integer ? IsExactly(other.Number(), *integer) : IsExactly(Number(), *otherInteger);
    return Number() == other.Number() || (std::isnan(Number()) && std::isnan(other.Number()));
}

std::ostream& operator<<(std::ostream& out, const Value& value) {
    return out << value.ToString();
}

std::string ToUtf8(std::wstring_view text) {
    std::string bytes(text.size() * 3, '\0');
    bytes.resize(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                                     static_cast<int>(bytes.size()), nullptr, nullptr));
    return bytes;
}

std::string Quoted(std::wstring_view text) {
    constexpr std::wstring_view kSpecial = L"\"\\\n\r\t";
    constexpr std::wstring_view kEscape = L"\"\\nrt";
    std::wstring quoted = L"\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const std::size_t special = kSpecial.find(text[i]); special != std::wstring_view::npos) {
            quoted += {L'\\', kEscape[special]};
        } else if (text[i] < L' ' || IsUnpairedSurrogate(text, i)) {
            std::array<char, 7> escape;
            std::snprintf(escape.data(), escape.size(), "\\u%04x", static_cast<unsigned>(text[i]));
            quoted.append(escape.begin(), escape.end() - 1);
        } else {
            quoted += text[i];
        }
    }
    return ToUtf8(quoted + L'"');
}

}  // namespace liro::standin
