#pragma once

#include <cstdint>
#include <string>

#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>

namespace qo::script {

// Notes what a parser reports. An error or fatal error fails a parse; a warning is only noted.
class CSAXErrHandler final : public xercesc::ErrorHandler {
public:
    // Where the parser was at the last report, as it counts.
    struct Position {
        std::uint64_t column = 0;
        std::uint64_t line = 0;
        std::wstring publicId;
        std::wstring systemId;
    };

    void warning(const xercesc::SAXParseException& problem) override;
    void error(const xercesc::SAXParseException& problem) override;
    void fatalError(const xercesc::SAXParseException& problem) override;
    void resetErrors() override {
        m_hasWarning = m_hasError = false;
        m_firstError.clear();
    }

    bool HasError() const noexcept { return m_hasError; }
    bool HasWarning() const noexcept { return m_hasWarning; }
    const Position& LastPosition() const noexcept { return m_position; }
    // The parser's words on the first error or fatal error, and where it was; empty words when there was
    // none.
    const std::wstring& FirstError() const noexcept { return m_firstError; }
    const Position& FirstErrorPosition() const noexcept { return m_firstErrorPosition; }

private:
    void Keep(const xercesc::SAXParseException& problem);
    void KeepFirstError(const xercesc::SAXParseException& problem);

    bool m_hasWarning = false;
    bool m_hasError = false;
    Position m_position;
    std::wstring m_firstError;
    Position m_firstErrorPosition;
};

}  // namespace qo::script
