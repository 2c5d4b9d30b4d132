#pragma once

#include <cstdint>
#include <string_view>

#include "base/Trim.h"
#include "plgcfg/ISourceManager.h"

// INI files, through the system's profile functions only, since the host uses them at the same time. Those
// match names without regard to case and to blanks around them. A file that cannot be read looks empty.
// The reading functions let a lack of memory pass to the operation that called them; see Attempt.h.
namespace PlgCfg {

inline constexpr std::wstring_view kWhiteSpace = L" \n\r\t";

inline std::wstring_view TrimCharacters(std::wstring_view text, std::wstring_view characters = kWhiteSpace) {
    return qo::Trim(text, characters);
}

// Such a text would begin further keys or sections, so the operations below refuse it.
bool HasLineBreak(std::wstring_view text);

// Whether a section that is written under the name can be found again.
bool IsWritableSectionName(const StringBase& name);

// In file order.
NameList ReadIniSectionNames(const StringBase& file);
bool HasIniSection(std::wstring_view name, const StringBase& file, bool exact = false);

// The first position of the name, whatever its case; -1 when it is missing.
std::int32_t FindNameIndex(std::wstring_view name, const NameList& names);

StringBase ReadIniKey(const StringBase& section, const wchar_t* key, const StringBase& file);
bool WriteIniKey(const StringBase& section, const wchar_t* key, const wchar_t* value, const StringBase& file);

// True also when there was none.
bool DeleteIniSection(const StringBase& section, const StringBase& file);

// Moves a section's keys to a new name. After a failure they are under the old one.
bool CopyIniSection(const StringBase& newName, const StringBase& oldName, const StringBase& file);

void FlushIniFile(const StringBase& file);

}  // namespace PlgCfg
