#include "plgcfg/IniFile.h"

#include <algorithm>
#include <string>

#include "plgcfg/Attempt.h"

namespace PlgCfg {
namespace {

constexpr DWORD kFirstBufferSize = 1024;
constexpr DWORD kMaxSectionSize = 32767;

// A profile function that runs out of room answers the buffer's size less the NULs that end its result.
constexpr DWORD kTextEnd = 1;
constexpr DWORD kListEnd = 2;

template <class Read>
std::wstring ReadWhole(DWORD endSize, Read read) {
    std::wstring text;
    for (DWORD size = kFirstBufferSize;; size *= 2) {
        text.resize(size);
        const DWORD length = read(text.data(), size);
        if (length < size - endSize)
            return text.substr(0, length);
    }
}

bool WriteIniSection(const StringBase& name, const std::wstring& lines, const StringBase& file) {
    return WritePrivateProfileSectionW(name.CStr(), lines.c_str(), file.CStr()) != FALSE;
}

}  // namespace

bool HasLineBreak(std::wstring_view text) {
    return text.find_first_of(L"\r\n") != text.npos;
}

bool IsWritableSectionName(const StringBase& name) {
    return !HasLineBreak(name) && !name.ContainsNul() && !TrimCharacters(name).empty();
}

NameList ReadIniSectionNames(const StringBase& file) {
    const std::wstring list = ReadWhole(kListEnd, [&](wchar_t* buffer, DWORD size) {
        return GetPrivateProfileSectionNamesW(buffer, size, file.CStr());
    });
    NameList names;
    for (std::size_t start = 0; start < list.size() && list[start] != L'\0';) {
        const StringBase name(&list[start]);
        names.PushBack(name);
        start += name.Length() + 1;
    }
    return names;
}

bool HasIniSection(std::wstring_view name, const StringBase& file, bool exact) {
    const NameList names = ReadIniSectionNames(file);
    return std::ranges::find(names, name, &StringBase::View) != names.end() ||
           (!exact && FindNameIndex(name, names) >= 0);
}

std::int32_t FindNameIndex(std::wstring_view name, const NameList& names) {
    const auto found =
        std::ranges::find_if(names, [&](const StringBase& entry) { return entry.EqualsNoCase(name); });
    return found == names.end() ? -1 : static_cast<std::int32_t>(found - names.begin());
}

StringBase ReadIniKey(const StringBase& section, const wchar_t* key, const StringBase& file) {
    return StringBase(ReadWhole(kTextEnd, [&](wchar_t* buffer, DWORD size) {
        return GetPrivateProfileStringW(section.CStr(), key, L"", buffer, size, file.CStr());
    }));
}

bool WriteIniKey(const StringBase& section, const wchar_t* key, const wchar_t* value,
                 const StringBase& file) {
    return IsWritableSectionName(section) && !HasLineBreak(key) && !HasLineBreak(value) &&
           WritePrivateProfileStringW(section.CStr(), key, value, file.CStr()) == TRUE;
}

bool DeleteIniSection(const StringBase& section, const StringBase& file) {
    return !HasLineBreak(section) &&
           WritePrivateProfileStringW(section.CStr(), nullptr, nullptr, file.CStr());
}

bool CopyIniSection(const StringBase& newName, const StringBase& oldName, const StringBase& file) {
    return Attempt(false, [&] {
        if (!IsWritableSectionName(newName))
            return false;
        std::wstring lines(kMaxSectionSize, L'\0');
        const DWORD length =
            GetPrivateProfileSectionW(oldName.CStr(), lines.data(), kMaxSectionSize, file.CStr());
        // The old section goes first, since the names may differ in case only.
        if (length >= kMaxSectionSize - kListEnd || !DeleteIniSection(oldName, file))
            return false;
        if (WriteIniSection(newName, lines, file))
            return true;
        DeleteIniSection(newName, file);
        WriteIniSection(oldName, lines, file);
        return false;
    });
}

void FlushIniFile(const StringBase& file) {
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, file.CStr());
}

}  // namespace PlgCfg
