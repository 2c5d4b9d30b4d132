#pragma once

#include <cstdint>
#include <string_view>

#include "base/WinApi.h"

namespace qo::script {

// Runs one user script for one data file.
class IScriptStarter : public IUnknown {
public:
    static constexpr std::int32_t kSucceeded = 0;
    static constexpr std::int32_t kFailed = -1;

    // After kFailed the text and code of the first failure are with the plug-in object.
    virtual std::int32_t Run(std::wstring_view definition, std::wstring_view parameterization) = 0;

protected:
    virtual ~IScriptStarter() = default;
};

}  // namespace qo::script
