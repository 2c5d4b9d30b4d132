#include "script/engine/ComServers.h"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "base/ComPtr.h"
#include "base/FindExport.h"
#include "base/Path.h"
#include "base/UniqueHandle.h"

namespace qo::script {
namespace {

using pkl::osdep::path::PathExists;

// The default value of a subkey of the class's key: nothing without the subkey, empty when it can't be read.
std::optional<std::wstring> ReadClassValue(REFCLSID clsid, const wchar_t* subkey) {
    std::array<wchar_t, sizeof "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"> id{};
    StringFromGUID2(clsid, id.data(), static_cast<int>(id.size()));
    const std::wstring name = std::wstring(L"CLSID\\") + id.data() + L'\\' + subkey;
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, name.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return std::nullopt;
    const KeyHandle key(opened);

    // The registry need not store a terminator, so the last unit is kept from it.
    std::array<wchar_t, MAX_PATH + 2> text{};
    DWORD bytes = sizeof text - sizeof(wchar_t);
    const LSTATUS status =
        RegQueryValueExW(key.get(), nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &bytes);
    return status == ERROR_SUCCESS ? text.data() : L"";
}

std::wstring VersionText(DWORD high, DWORD low) {
    return std::to_wstring(HIWORD(high)) + L',' + std::to_wstring(LOWORD(high)) + L',' +
           std::to_wstring(HIWORD(low)) + L',' + std::to_wstring(LOWORD(low));
}

}  // namespace

HRESULT ClassIdFromText(const std::wstring& text, CLSID& clsid) {
    return text.starts_with(L'{') ? CLSIDFromString(text.c_str(), &clsid)
                                  : CLSIDFromProgID(text.c_str(), &clsid);
}

std::wstring GetServerPath(REFCLSID clsid) {
    if (const auto path = ReadClassValue(clsid, L"InprocServer32"))
        return *path;
    return ReadClassValue(clsid, L"LocalServer32").value_or(L"");
}

std::wstring GetServerFolder(REFCLSID clsid) {
    const std::wstring path = GetServerPath(clsid);
    const std::size_t last = path.rfind(L'\\');
    return last == std::wstring::npos ? L"" : path.substr(0, last + 1);
}

std::optional<FileVersions> GetServerVersions(REFCLSID clsid) {
    const std::wstring path = GetServerPath(clsid);
    if (path.empty())
        return std::nullopt;
    return GetFileVersions(path).value_or(FileVersions{});
}

std::optional<TypeLibId> GetRegisteredTypeLib(const std::wstring& classText) {
    CLSID clsid{};
    if (FAILED(ClassIdFromText(classText, clsid)))
        return std::nullopt;
    return ParseTypeLibId(ReadClassValue(clsid, L"Typelib").value_or(L""),
                          ReadClassValue(clsid, L"Version").value_or(L""));
}

std::optional<TypeLibId> ParseTypeLibId(const std::wstring& idText, const std::wstring& version) {
    TypeLibId library;
    if (idText.empty() || FAILED(CLSIDFromString(idText.c_str(), &library.id)))
        return std::nullopt;
    library.major = static_cast<WORD>(_wtoi(version.c_str()));
    if (const std::size_t point = version.find(L'.'); point != std::wstring::npos)
        library.minor = static_cast<WORD>(_wtoi(version.substr(point + 1).c_str()));
    return library;
}

std::optional<FileVersions> GetFileVersions(const std::wstring& path) {
    const DWORD size = PathExists(path.c_str()) ? GetFileVersionInfoSizeW(path.c_str(), nullptr) : 0;
    std::vector<std::byte> resource(size);
    void* root = nullptr;
    UINT rootSize = 0;
    if (size == 0 || !GetFileVersionInfoW(path.c_str(), 0, size, resource.data()) ||
        !VerQueryValueW(resource.data(), L"\\", &root, &rootSize) || rootSize < sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;

    const auto& fixed = *static_cast<const VS_FIXEDFILEINFO*>(root);
    return FileVersions{VersionText(fixed.dwFileVersionMS, fixed.dwFileVersionLS),
                        VersionText(fixed.dwProductVersionMS, fixed.dwProductVersionLS),
                        (fixed.dwFileFlags & VS_FF_DEBUG) != 0, (fixed.dwFileFlags & VS_FF_PRERELEASE) != 0};
}

std::optional<std::int32_t> GetVersionField(std::wstring_view text, int index, wchar_t separator) {
    if (text.empty() || index < 0)
        return std::nullopt;
    for (; index > 0; --index) {
        const std::size_t next = text.find(separator);
        if (next == std::wstring_view::npos)
            return std::nullopt;
        text.remove_prefix(next + 1);
    }
    const std::wstring field(text.substr(0, text.find(separator, 1)));
    if (field.find_first_not_of(L"0123456789+- ") != std::wstring::npos)
        return std::nullopt;
    return _wtol(field.c_str());
}

bool CreateFromLibrary(REFCLSID clsid, REFIID iid, const std::wstring& path, void** object) {
    *object = nullptr;
    if (!PathExists(path.c_str()))
        return false;
    // Not owned: the library must stay while its objects live, and only it knows how long that is.
    const HMODULE library = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!library)
        return false;
    const auto getClassObject = FindExport<LPFNGETCLASSOBJECT>(library, "DllGetClassObject");
    const auto canUnloadNow = FindExport<LPFNCANUNLOADNOW>(library, "DllCanUnloadNow");
    if (!getClassObject || !canUnloadNow)
        return false;

    ComPtr<IClassFactory> factory;
    const bool created = getClassObject(clsid, IID_IClassFactory, factory.PutVoid()) == S_OK &&
                         factory->CreateInstance(nullptr, iid, object) == S_OK;
    factory.Reset();
    if (canUnloadNow() == S_OK)
        FreeLibrary(library);
    return created;
}

}  // namespace qo::script
