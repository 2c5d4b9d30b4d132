#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "datacache/ToIntMsgDa.h"
#include "host/Value.h"

namespace liro::standin {

// A failure that the plug-in reported, as a bare code or as a message. what() is "error CODE: TEXT".
class PluginError : public std::runtime_error {
public:
    explicit PluginError(const DataCache::ToIntMsgDa& message)
        : std::runtime_error("error " + std::to_string(static_cast<std::uint32_t>(message.GetCode())) + ": " +
                             ToUtf8(message.GetText())),
          code(static_cast<std::uint32_t>(message.GetCode())),
          text(message.GetText().View()) {}

    std::uint32_t code;
    std::wstring text;
};

}  // namespace liro::standin
