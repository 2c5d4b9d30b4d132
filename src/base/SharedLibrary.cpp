#include "base/SharedLibrary.h"

#include <utility>

#include "base/Exceptions.h"
#include "base/Path.h"

namespace qo::pkl::osdep {
namespace {

constexpr char kSource[] = "SharedLibrary";
constexpr std::uint32_t kNotLoadedError = 9999;

}  // namespace

SharedLibrary::SharedLibrary(const StringBase& path, bool ownsHandle, bool wideLoading)
    : m_path(MakeLibraryFileName(path)), m_ownsHandle(ownsHandle), m_wideLoading(wideLoading) {
    Load();
}

SharedLibrary::SharedLibrary(const SharedLibrary& other)
    : m_path(other.m_path), m_ownsHandle(other.m_ownsHandle), m_wideLoading(other.m_wideLoading) {
    if (other.IsLoaded())
        Load();
}

void SharedLibrary::Swap(SharedLibrary& other) noexcept {
    m_path.Swap(other.m_path);
    std::swap(m_handle, other.m_handle);
    std::swap(m_ownsHandle, other.m_ownsHandle);
    std::swap(m_wideLoading, other.m_wideLoading);
}

void SharedLibrary::Load() {
    if (IsLoaded() || m_path.IsEmpty())
        return;
    m_handle = m_wideLoading ? LoadLibraryExW(m_path.CStr(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)
                             : LoadLibraryA(NarrowString(m_path).CStr());
}

void SharedLibrary::Unload() noexcept {
    if (IsLoaded() && m_ownsHandle)
        FreeLibrary(std::exchange(m_handle, nullptr));
}

void* SharedLibrary::GetSymbol(const NarrowString& name, bool noThrow) const {
    const FARPROC symbol = IsLoaded() ? GetProcAddress(m_handle, name.CStr()) : nullptr;
    if (symbol || noThrow)
        return reinterpret_cast<void*>(symbol);
    if (IsLoaded())
        Raise<WinError>(kSource, 167);
    Raise<WinError>(kSource, 157, "library not loaded", kNotLoadedError);
}

StringBase SharedLibrary::MakeLibraryFileName(const StringBase& path) {
    const StringBase name = path::GetFileName(path);
    return name.IsEmpty() || name.Find(L'.') != StringBase::npos ? path : path + L".dll";
}

}  // namespace qo::pkl::osdep
