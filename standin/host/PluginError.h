#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "host/Value.h"

namespace liro::standin {

// A failure that the plug-in reported, as a bare code or as a message. what() is "error CODE: TEXT".
class PluginError : public std::runtime_error {
public:
    PluginError(std::uint32_t failureCode, std::wstring failureText)
        : std::runtime_error("error " + std::to_string(failureCode) + ": " + ToUtf8(failureText)),
          code(failureCode),
          text(std::move(failureText)) {}

    std::uint32_t code;
    std::wstring text;
};

}  // namespace liro::standin
