#pragma once

#include <string>

#include "util/file/Exception.h"

namespace liro::test {

// "CODE MESSAGE" of the file library's exception that the action throws, or "none".
inline std::wstring FailureOf(const auto& action) {
    try {
        action();
    } catch (const qo::util::file::Exception& error) {
        return std::to_wstring(static_cast<int>(error.Code())) + L" " + error.Message().CStr();
    }
    return L"none";
}

}  // namespace liro::test
