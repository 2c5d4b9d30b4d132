#pragma once

#include <cstdint>
#include <string_view>

#include "base/WinApi.h"

namespace qo::script {

class CVbsContext;

// One script error as a context reports it.
struct VBSErrorInfo {
    CVbsContext* context = nullptr;
    std::int32_t line = 0;      // Counted from 1.
    std::int32_t column = 0;    // The engine's character position, less one.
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
