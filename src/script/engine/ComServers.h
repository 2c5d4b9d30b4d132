#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/WinApi.h"

// What the registry and a server's file tell about a COM class.
namespace qo::script {

// The fixed part of a version resource. The texts have the form "5,8,7600,16385".
struct FileVersions {
    std::wstring file;
    std::wstring product;
    bool debug = false;
    bool prerelease = false;
};

struct TypeLibId {
    GUID id{};
    WORD major = 0;
    WORD minor = 0;
};

// Reads a class id in braces, or looks up a programmatic id.
HRESULT ClassIdFromText(const std::wstring& text, CLSID& clsid);

// The class's in-process server, else its local one, as the registry has it; empty when there is none.
std::wstring GetServerPath(REFCLSID clsid);

// The folder of that path with its last backslash; empty when there is none.
std::wstring GetServerFolder(REFCLSID clsid);

// Nothing when the class has no server; empty texts when the server's file has no version.
std::optional<FileVersions> GetServerVersions(REFCLSID clsid);

// The type library that is registered for a class, which is named as for ClassIdFromText.
std::optional<TypeLibId> GetRegisteredTypeLib(const std::wstring& classText);

// Reads a library id in braces and a version "MAJOR.MINOR", of which a missing part is 0.
std::optional<TypeLibId> ParseTypeLibId(const std::wstring& idText, const std::wstring& version);

std::optional<FileVersions> GetFileVersions(const std::wstring& path);

// The number in field `index` of a separated text; an empty last field is 0.
std::optional<std::int32_t> GetVersionField(std::wstring_view text, int index, wchar_t separator);

// Makes an object through the library's own class factory, without asking COM.
bool CreateFromLibrary(REFCLSID clsid, REFIID iid, const std::wstring& path, void** object);

}  // namespace qo::script
