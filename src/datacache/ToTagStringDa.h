#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace DataCache {

// Orders attribute names without regard to ASCII case.
struct AttributeNameLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const noexcept;
};
using TagAttributes = std::map<std::wstring, std::wstring, AttributeNameLess>;

// Reads a tag string: a row of elements `<name attributes>text</name>`, which don't nest and escape nothing.
// Malformed input ends the reading; it is never an error.
class ToTagStringDa {
public:
    struct Element {
        std::wstring name;
        std::wstring attributeText;
        std::wstring text;
    };
    struct FileName {
        std::wstring path;
        bool readOnly = false;
    };

    // `trim` drops the blanks and tabs around each element's text.
    explicit ToTagStringDa(std::wstring_view text, bool parseAtOnce = false, bool trim = false);

    // Moves to the next element; false when there is none.
    bool Parse();

    const std::wstring& GetTagName() const noexcept { return m_current.name; }
    const std::wstring& GetAttributeText() const noexcept { return m_current.attributeText; }
    const std::wstring& GetText() const noexcept { return m_current.text; }
    TagAttributes GetAttributes() const;
    std::wstring GetRest() const { return m_text.substr(m_position); }

    // These search the whole text for the first element of exactly that name, and don't move the reader.
    std::optional<Element> FindElement(std::wstring_view name) const;
    bool HasElement(std::wstring_view name) const { return FindElement(name).has_value(); }
    std::wstring GetElementText(std::wstring_view name) const;
    TagAttributes GetElementAttributes(std::wstring_view name) const;

    // The element "filename", with "&amp;", "&lt;" and "&gt;" decoded; empty when there is none.
    FileName GetFileName() const;

    // The element "pwd". When there is one, `number` receives its attribute "s".
    std::wstring GetPassword(std::int32_t* number = nullptr) const;

private:
    std::wstring m_text;
    std::size_t m_position = 0;
    Element m_current;
    bool m_trim;
};

// Reads pairs name=value, where a value may stand in quotes of either kind. The last of one name holds.
TagAttributes ParseAttributes(std::wstring_view attributeText);

std::wstring MakeTag(std::wstring_view name, std::wstring_view text, std::wstring_view attributes = {});
bool AppendTag(std::wstring& target, std::wstring_view name, std::wstring_view text,
               std::wstring_view attributes = {});

// Does not search what it has inserted.
std::wstring ReplaceAll(std::wstring_view text, std::wstring_view from, std::wstring_view to);

}  // namespace DataCache
