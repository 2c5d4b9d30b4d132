#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/validators/DTD/DTDEntityDecl.hpp>

namespace qo::script {

// References in an entity's value that expand into further references: neither a character reference nor one
// of the five entities that XML predefines, which stand for one character each. The parser has already
// replaced the character references of the declaration, so a "&#" in the value stems from one written
// escaped, as "&#38;#60;", and still stands for one character where the entity is used.
inline std::size_t NestingReferences(std::wstring_view value, wchar_t sign) {
    constexpr std::array<std::wstring_view, 6> kSingleCharacters{L"#",   L"amp;",  L"lt;",
                                                                 L"gt;", L"apos;", L"quot;"};
    std::size_t count = 0;
    for (std::size_t at = value.find(sign); at != std::wstring_view::npos; at = value.find(sign, at + 1)) {
        const std::wstring_view rest = value.substr(at + 1);
        count += sign != L'&' || std::ranges::none_of(kSingleCharacters, [rest](std::wstring_view single) {
                     return rest.starts_with(single);
                 });
    }
    return count;
}

// Xerces' SAX or DOM parser, made safe for text from outside: a DOCTYPE can make it neither read a file nor
// expand entities without bound. A document that tries either fails to parse.
template <class Parser>
class GuardedParser : public Parser {
public:
    GuardedParser() {
        m_limits.setEntityExpansionLimit(kMaxExpansions);
        this->setSecurityManager(&m_limits);
        this->setLoadExternalDTD(false);
        this->setDisableDefaultEntityResolution(true);
        this->setValidationScheme(Parser::Val_Auto);
    }

    // Xerces counts no expansion inside the DTD, so the nesting is bounded where entities are declared.
    void entityDecl(const xercesc::DTDEntityDecl& entity, bool isParameter, bool isIgnored) override {
        const std::wstring_view value = entity.getValue() ? entity.getValue() : L"";
        m_worstNesting *= 1 + NestingReferences(value, isParameter ? L'%' : L'&');
        if (m_worstNesting > kMaxExpansions)
            throw xercesc::SAXException("entities are nested too deeply");
        Parser::entityDecl(entity, isParameter, isIgnored);
    }

private:
    static constexpr std::size_t kMaxExpansions = 10000;

    xercesc::SecurityManager m_limits;
    std::size_t m_worstNesting = 1;  // No reference expands into more references than this.
};

}  // namespace qo::script
