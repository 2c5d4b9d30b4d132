#pragma once

#include <cstdint>

namespace qo::pkl::osdep {

enum class Platform { kWindows9x = 1, kWindowsNt = 2 };

// 64-bit code runs on the NT family only.
constexpr Platform GetPlatform() noexcept {
    return Platform::kWindowsNt;
}

struct WindowsVersion {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;

    bool operator==(const WindowsVersion&) const = default;
};

// The version that the system reports to this process.
WindowsVersion GetWindowsVersion() noexcept;

bool IsWindows2000() noexcept;
bool IsWindowsXP() noexcept;
bool IsWindowsVista() noexcept;

}  // namespace qo::pkl::osdep
