#include "base/Platform.h"

#include "base/WinApi.h"

namespace qo::pkl::osdep {

WindowsVersion GetWindowsVersion() noexcept {
    static const WindowsVersion version = [] {
        OSVERSIONINFOW info{};
        info.dwOSVersionInfoSize = sizeof info;
        GetVersionExW(&info);
        return WindowsVersion{info.dwMajorVersion, info.dwMinorVersion};
    }();
    return version;
}

bool IsWindows2000() noexcept {
    return GetWindowsVersion() == WindowsVersion{5, 0};
}

bool IsWindowsXP() noexcept {
    return GetWindowsVersion() == WindowsVersion{5, 1};
}

bool IsWindowsVista() noexcept {
    return GetWindowsVersion() == WindowsVersion{6, 0};
}

}  // namespace qo::pkl::osdep
