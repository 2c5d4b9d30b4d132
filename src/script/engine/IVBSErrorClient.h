#pragma once

#include <cstdint>
#include <string_view>

#include "base/WinApi.h"

namespace qo::script {

class CVbsContext;

// One script error as a context reports it.
struct VBSErrorInfo {
    static constexpr std::uint16_t kScriptError = 1;
    static constexpr std::int32_t kNoCode = -1;

    CVbsContext* context = nullptr;
    std::uint16_t kind = kScriptError;
    std::int32_t code = kNoCode;
    const wchar_t* sourceName = L"";
    std::int32_t reserved = 0;
    std::int32_t line = 0;    // Counted from 1.
    std::int32_t column = 0;  // The engine's character position, less one.
    std::uint16_t reserved2 = 0;
    std::uint16_t reserved3 = 0;
    std::wstring_view message;  // Valid during the report only.
};

// Receives the errors of a script.
class IVBSErrorClient : public IUnknown {
public:
    virtual void OnScriptError(const VBSErrorInfo& error) = 0;

protected:
    virtual ~IVBSErrorClient() = default;
};

}  // namespace qo::script
