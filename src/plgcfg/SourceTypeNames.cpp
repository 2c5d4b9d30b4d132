#include "plgcfg/SourceTypeNames.h"

#include <algorithm>
#include <span>

#include "plgcfg/IniFile.h"
#include "plgcfg/IniKeys.h"

namespace PlgCfg {
namespace {

constexpr std::wstring_view kForbiddenCharacters = L"/'.;=+<>|[]\"\\";
constexpr std::wstring_view kReservedNames[] = {L"PK7x", L"textImport", L"Excel"};
constexpr std::wstring_view kBuiltInNames[] = {L"DAT", L"ATF",  L"ATFX", L"MODEL", L"AOP",   L"QAR", L"ZNF",
                                               L"MQX", L"MQXS", L"CSV",  L"QPF",   L"FILES", L"SQL"};

bool IsAmong(const StringBase& name, std::span<const std::wstring_view> names) {
    return std::ranges::any_of(names, [&](std::wstring_view entry) { return name.EqualsNoCase(entry); });
}

}  // namespace

bool IsValidSourceTypeName(const StringBase& name) {
    return !name.IsEmpty() && name.FindFirstOf(kForbiddenCharacters) == StringBase::npos;
}

bool IsBuiltInSourceType(const StringBase& name) {
    return IsAmong(name, kBuiltInNames);
}

bool IsValidTypeSection(const StringBase& name, const StringBase& file) {
    return !ReadIniKey(name, typeKey::kType, file).IsEmpty() &&
           !ReadIniKey(name, typeKey::kPlugIn, file).IsEmpty();
}

bool IsSourceTypeTaken(const StringBase& name, const StringBase& file) {
    const StringBase section(TrimCharacters(name));
    if (IsAmong(section, kReservedNames))
        return true;
    if (!HasIniSection(section, file))
        return false;
    if (IsValidTypeSection(section, file))
        return true;
    DeleteIniSection(section, file);
    return HasIniSection(section, file);
}

}  // namespace PlgCfg
