#pragma once

#include "base/StringBase.h"
#include "base/WinApi.h"

namespace qo::pkl::osdep {

// One loaded DLL. A failure to load is not thrown; it shows in IsLoaded.
class SharedLibrary {
public:
    SharedLibrary() = default;

    // Without `ownsHandle` the DLL is never unloaded. With `wideLoading` its own folder is searched for the
    // DLLs that it needs; without, the path goes through the ANSI code page.
    SharedLibrary(const StringBase& path, bool ownsHandle, bool wideLoading);
    SharedLibrary(const NarrowString& path, bool ownsHandle, bool wideLoading)
        : SharedLibrary(StringBase(path), ownsHandle, wideLoading) {}

    // A copy loads the DLL once more for itself.
    SharedLibrary(const SharedLibrary& other);
    SharedLibrary& operator=(SharedLibrary other) noexcept {
        Swap(other);
        return *this;
    }
    ~SharedLibrary() { Unload(); }

    void Swap(SharedLibrary& other) noexcept;

    // Does nothing when the DLL is loaded already.
    void Load();
    void Unload() noexcept;
    bool IsLoaded() const noexcept { return m_handle != nullptr; }
    HMODULE GetHandle() const noexcept { return m_handle; }

    // A missing export or DLL throws WinError, or gives null with `noThrow`.
    void* GetSymbol(const NarrowString& name, bool noThrow) const;
    void* GetSymbol(const StringBase& name, bool noThrow) const {
        return GetSymbol(NarrowString(name), noThrow);
    }

    // Adds ".dll" to a file name that has no dot.
    static StringBase MakeLibraryFileName(const StringBase& path);

private:
    StringBase m_path;
    HMODULE m_handle = nullptr;
    bool m_ownsHandle = true;
    bool m_wideLoading = false;
};

}  // namespace qo::pkl::osdep
