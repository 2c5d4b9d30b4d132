#include "datacache/ToTagStringDa.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/StringTokenizer.h"
#include "base/Trim.h"
#include "datacache/PasswordText.h"

namespace DataCache {
namespace {

constexpr wchar_t kBlanks[] = L" \t";
constexpr wchar_t kWhiteSpace[] = L" \t\n\r";
constexpr auto kNotFound = std::wstring_view::npos;

std::wstring ClosingTag(std::wstring_view name) {
    return std::wstring(L"</").append(name).append(L">");
}

// A quoted value with a blank in it arrives in two tokens.
std::wstring NextValue(StringTokenizer& tokens) {
    const auto* word = tokens.NextToken(L" =\t\n\r", kWhiteSpace);
    std::wstring value(word ? word->View() : L"");
    for (const wchar_t* quote : {L"\"", L"'"}) {
        if (value.starts_with(quote) && (value.size() == 1 || !value.ends_with(quote))) {
            if (const auto* rest = tokens.NextToken(L"", quote))
                value.append(L" ").append(rest->View());
        }
    }
    return std::wstring(qo::Trim(qo::Trim(value, kWhiteSpace), L"\"'"));
}

std::int32_t IntegerOf(const std::wstring& text) noexcept {
    return std::wcstol(text.c_str(), nullptr, 10);
}

}  // namespace

bool AttributeNameLess::operator()(const std::wstring& a, const std::wstring& b) const noexcept {
    const auto lower = [](wchar_t unit) { return unit >= L'A' && unit <= L'Z' ? unit - L'A' + L'a' : unit; };
    return std::ranges::lexicographical_compare(a, b, {}, lower, lower);
}

ToTagStringDa::ToTagStringDa(std::wstring_view text, bool parseAtOnce, bool trim)
    : m_text(text), m_trim(trim) {
    if (parseAtOnce && !Parse())
        m_position = m_text.size();
}

bool ToTagStringDa::Parse() {
    const std::wstring_view text = m_text;
    const std::size_t open = text.find(L'<', m_position);
    const std::size_t close = text.find(L'>', open);
    if (close == kNotFound)
        return false;
    const std::wstring_view opening = text.substr(open + 1, close - open - 1);
    const std::wstring_view name = opening.substr(0, opening.find_first_of(kWhiteSpace));

    const std::wstring closingTag = ClosingTag(name);
    const std::size_t end = text.find(closingTag, close + 1);
    if (end == kNotFound)
        return false;

    const std::size_t blank = opening.find_first_of(kBlanks);
    const std::wstring_view content = text.substr(close + 1, end - close - 1);
    m_current = {std::wstring(name), std::wstring(blank == kNotFound ? L"" : opening.substr(blank + 1)),
                 std::wstring(m_trim ? qo::Trim(content, kBlanks) : content)};
    m_position = end + closingTag.size();
    return true;
}

TagAttributes ToTagStringDa::GetAttributes() const {
    return ParseAttributes(m_current.attributeText);
}

std::optional<ToTagStringDa::Element> ToTagStringDa::FindElement(std::wstring_view name) const {
    ToTagStringDa reader(m_text, false, m_trim);
    while (reader.Parse() && !reader.GetTagName().empty()) {
        if (reader.GetTagName() == name)
            return std::move(reader.m_current);
    }
    return std::nullopt;
}

std::wstring ToTagStringDa::GetElementText(std::wstring_view name) const {
    return FindElement(name).value_or(Element()).text;
}

TagAttributes ToTagStringDa::GetElementAttributes(std::wstring_view name) const {
    return ParseAttributes(FindElement(name).value_or(Element()).attributeText);
}

ToTagStringDa::FileName ToTagStringDa::GetFileName() const {
    const Element element = FindElement(L"filename").value_or(Element());
    // The ampersand comes last, so that nothing is decoded twice.
    const std::wstring path = ReplaceAll(ReplaceAll(element.text, L"&lt;", L"<"), L"&gt;", L">");
    return {ReplaceAll(path, L"&amp;", L"&"), ParseAttributes(element.attributeText)[L"readonly"] == L"yes"};
}

std::wstring ToTagStringDa::GetPassword(std::int32_t* number) const {
    const std::optional<Element> element = FindElement(L"pwd");
    if (!element)
        return {};
    TagAttributes attributes = ParseAttributes(element->attributeText);
    if (number)
        *number = IntegerOf(attributes[L"s"]);
    return UnscrambleText(element->text, IntegerOf(attributes[L"c"]));
}

TagAttributes ParseAttributes(std::wstring_view attributeText) {
    TagAttributes attributes;
    StringTokenizer tokens(attributeText);
    while (const auto* token = tokens.NextToken(kWhiteSpace, L"=\r\n")) {
        const std::wstring name(qo::Trim(*token, kWhiteSpace));
        attributes[name] = NextValue(tokens);
    }
    return attributes;
}

std::wstring MakeTag(std::wstring_view name, std::wstring_view text, std::wstring_view attributes) {
    std::wstring tag = std::wstring(L"<").append(name);
    if (!attributes.empty())
        tag.append(L" ").append(attributes);
    return tag.append(L">").append(text).append(ClosingTag(name));
}

bool AppendTag(std::wstring& target, std::wstring_view name, std::wstring_view text,
               std::wstring_view attributes) {
    target += MakeTag(name, text, attributes);
    return true;
}

std::wstring ReplaceAll(std::wstring_view text, std::wstring_view from, std::wstring_view to) {
    std::wstring result;
    for (std::size_t found = text.find(from); !from.empty() && found != kNotFound; found = text.find(from)) {
        result.append(text.substr(0, found)).append(to);
        text.remove_prefix(found + from.size());
    }
    return result.append(text);
}

}  // namespace DataCache
