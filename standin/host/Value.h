#pragma once

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace liro::standin {

// A point in time as "YYYY-MM-DDThh:mm:ss.nnnnnnnnn".
struct Time {
    std::string text;
    bool operator==(const Time&) const = default;
};

// One value that the host was given, or none where its flag was 0.
class Value {
public:
    using Content = std::variant<std::monostate, std::int64_t, float, double, std::wstring, Time>;

    Value() = default;
    template <std::integral T>
    Value(T number) : m_content(static_cast<std::int64_t>(number)) {}
    Value(float number) : m_content(number) {}
    Value(double number) : m_content(number) {}
    Value(const wchar_t* text) : m_content(std::wstring(text)) {}
    Value(std::wstring text) : m_content(std::move(text)) {}
    Value(Time time) : m_content(std::move(time)) {}

    const Content& Get() const { return m_content; }
    bool IsNone() const { return std::holds_alternative<std::monostate>(m_content); }
    bool IsNumber() const;

    // The nearest double; 0 for what is no number.
    double Number() const;

    // For reading: "-" for none, a text in quotes, a number with the fewest digits that tell it apart. UTF-8.
    std::string ToString() const;

    // Numbers are equal when they have the same exact value, whatever their types; so are two NaNs.
    bool operator==(const Value& other) const;

private:
    Content m_content;
};

using Values = std::vector<Value>;

std::ostream& operator<<(std::ostream& out, const Value& value);

// An unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::wstring_view text);

// The text in double quotes, with the escapes of JSON. UTF-8.
std::string Quoted(std::wstring_view text);

}  // namespace liro::standin
