#include "plgcfg/ToIniSource.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "base/Path.h"
#include "base/SplitPath.h"
#include "base/StringTokenizer.h"
#include "base/UniqueHandle.h"
#include "datacache/InstallationPaths.h"
#include "plgcfg/ConfigFiles.h"
#include "plgcfg/IniFile.h"
#include "plgcfg/SourceTypeNames.h"

namespace PlgCfg {
namespace {

namespace path = qo::pkl::osdep::path;

constexpr wchar_t kDefaultTypeFile[] = L"sources.ini";
constexpr wchar_t kDefaultSourceFile[] = L"kwtabs.ini";
constexpr wchar_t kTypeFolders[] = L"Korviles";
constexpr wchar_t kVeltraxModuleName[] = L"VeltraxKorvile.dll";
constexpr wchar_t kProtectedType[] = L"QARCONFIG";

constexpr wchar_t kCaseSensitive[] = L"CASESENSITIVE";
constexpr wchar_t kCaseInsensitive[] = L"CASEINSENSITIVE";

constexpr wchar_t kUndefinedModel[] = L"undefined";
constexpr wchar_t kDynamicModel[] = L"Dynamic";
constexpr wchar_t kMqxModel[] = L"MQX_1_0";
constexpr std::wstring_view kTypesOfMqxModel[] = {L"MQX", L"DAT", L"MDF", L"UFF58", L"CSV", L"QPF"};

constexpr std::int32_t kNoHelpId = -1;
constexpr std::int32_t kNoResourceId = -1;
// The host's own modules bear its major version, which is this far ahead of their types'.
constexpr std::int64_t kHostVersionLead = 9;

StringBase OrBesideHost(const StringBase& file, const wchar_t* defaultName) {
    return file.IsEmpty() ? GetHostExeFolder() + defaultName : file;
}

StringBase FirstExisting(std::initializer_list<StringBase> paths) {
    const auto found = std::ranges::find_if(paths, PathExists);
    return found == paths.end() ? StringBase() : *found;
}

// The number that the text begins with.
std::int32_t ToInteger(const StringBase& text, std::int32_t fallback) {
    constexpr int kDecimal = 10;
    wchar_t* end = nullptr;
    const std::int32_t number = std::wcstol(text.CStr(), &end, kDecimal);
    return end == text.CStr() ? fallback : number;
}

StringBase ToText(std::int64_t number) {
    return StringBase(std::to_wstring(number));
}

// Empty when the file cannot be read.
std::vector<std::uint8_t> ReadWholeFile(const StringBase& name) {
    const qo::FileHandle file(qo::NullIfInvalid(CreateFileW(
        name.CStr(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr)));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size) || size.HighPart != 0)
        return {};
    std::vector<std::uint8_t> bytes(size.LowPart);
    DWORD count = 0;
    bytes.resize(ReadFile(file.get(), bytes.data(), size.LowPart, &count, nullptr) ? count : 0);
    return bytes;
}

}  // namespace

StringBase ClsidToText(const CLSID& clsid) {
    constexpr int kSize = sizeof("{00000000-0000-0000-0000-000000000000}");
    wchar_t text[kSize] = {};
    StringFromGUID2(clsid, text, kSize);
    return text;
}

ToIniSource::ToIniSource(const StringBase& typeName, const StringBase& typeFile,
                         const StringBase& workingFolder, iSourceManager& manager)
    : m_manager(&manager), m_workingFolder(workingFolder) {
    InitSourceType(typeName, typeFile);
}

ToIniSource::ToIniSource(const StringBase& sourceName, const StringBase& typeFile,
                         const StringBase& sourceFile, const StringBase& workingFolder,
                         iSourceManager& manager)
    : ToIniSource({}, typeFile, workingFolder, manager) {
    InitSource(sourceName, sourceFile);
}

ToIniSource::~ToIniSource() {
    if (HasDefaultCfgFile())
        DeleteFileW(m_extractedCfgFile.CStr());
}

void ToIniSource::InitSourceType(const StringBase& typeName, const StringBase& typeFile) {
    m_typeName = typeName;
    m_typeFile = OrBesideHost(typeFile, kDefaultTypeFile);
}

void ToIniSource::InitSource(const StringBase& sourceName, const StringBase& sourceFile) {
    m_sourceName = sourceName;
    m_sourceFile = OrBesideHost(sourceFile, kDefaultSourceFile);
    m_typeName = GetSourceTypeKey();
}

StringBase ToIniSource::ReadTypeKey(const wchar_t* key) const {
    return ReadIniKey(m_typeName, key, m_typeFile);
}

bool ToIniSource::ReadTypeFlag(const wchar_t* key, bool whenEmpty) const {
    const StringBase value = TrimCharacters(ReadTypeKey(key));
    return value.IsEmpty() ? whenEmpty : value.EqualsNoCase(kYes);
}

WriteResult ToIniSource::WriteTypeKey(const wchar_t* key, const StringBase& value) {
    return WriteIniKey(m_typeName, key, value, m_typeFile) ? WriteResult::kWritten : WriteResult::kNotWritten;
}

StringBase ToIniSource::ReadSourceKey(const wchar_t* key) const {
    return ReadIniKey(m_sourceName, key, m_sourceFile);
}

bool ToIniSource::WriteSourceKey(const wchar_t* key, const StringBase& value) {
    return WriteIniKey(m_sourceName, key, value, m_sourceFile);
}

bool ToIniSource::IsProtected() {
    if (const StringBase value = ReadTypeKey(typeKey::kProtected); !value.IsEmpty())
        return value.EqualsNoCase(kYes);
    const bool isProtected = m_typeName == kProtectedType;
    SetProtected(isProtected);
    return isProtected;
}

bool ToIniSource::IsDefaultFilterCaseSensitive() {
    return TrimCharacters(ReadTypeKey(typeKey::kDefaultFilterCase)).NotEqualsNoCase(kCaseInsensitive);
}

WriteResult ToIniSource::SetDefaultFilterCase(bool caseSensitive) {
    return WriteTypeKey(typeKey::kDefaultFilterCase, caseSensitive ? kCaseSensitive : kCaseInsensitive);
}

StringBase ToIniSource::GetCompleteFileFilter() {
    const StringBase filter = GetFileFilter(false);
    const StringBase userFilter = GetFileFilter(true);
    return filter + (filter.IsEmpty() || userFilter.IsEmpty() ? L"" : L"|") + userFilter;
}

StringBase ToIniSource::GetVersion() {
    StringBase version = ReadTypeKey(typeKey::kVersion);
    if (!version.IsEmpty())
        return version;
    version = DataCache::GetFileProductVersion(GetPlugInPath().CStr());
    const StringBase::Size dot = version.Find(L'.');
    if (dot != StringBase::npos && IsBuiltInSourceType(GetTypeName()))
        version.Replace(0, dot, ToText(_wtol(version.CStr()) - kHostVersionLead));
    SetVersion(version);
    return version;
}

CLSID ToIniSource::GetClsidValue() {
    const StringBase text = GetClsid();
    CLSID clsid{};
    const HRESULT result = text.View().starts_with(L'{')
                               ? CLSIDFromString(text.CStr(), &clsid)
                               : CLSIDFromProgID((text.IsEmpty() ? GetProgId() : text).CStr(), &clsid);
    return SUCCEEDED(result) ? clsid : CLSID{};
}

std::int32_t ToIniSource::GetHelpIdNumber() {
    return ToInteger(GetHelpId(), kNoHelpId);
}

void ToIniSource::SetHelpIdNumber(std::int32_t id) {
    SetHelpId(ToText(id));
}

std::int32_t ToIniSource::GetRefCount() {
    return ToInteger(ReadTypeKey(typeKey::kRefCount), 0);
}

WriteResult ToIniSource::SetRefCount(const std::int32_t& count) {
    return WriteTypeKey(typeKey::kRefCount, ToText(count));
}

ModelType ToIniSource::GetModelType() {
    const StringBase value = ReadTypeKey(typeKey::kModelType);
    if (value.EqualsNoCase(kDynamicModel))
        return ModelType::kDynamic;
    if (value.EqualsNoCase(kMqxModel))
        return ModelType::kMqx10;
    if (!value.IsEmpty() && value != kUndefinedModel)
        return ModelType::kUndefined;
    if (GetLiroPluginParam().IsEmpty() && std::ranges::count(kTypesOfMqxModel, m_typeName.View()) == 0)
        return ModelType::kUndefined;
    SetModelType(ModelType::kMqx10);
    return ModelType::kMqx10;
}

WriteResult ToIniSource::SetModelType(ModelType type) {
    if (type == ModelType::kDynamic)
        return WriteTypeKey(typeKey::kModelType, kDynamicModel);
    return WriteTypeKey(typeKey::kModelType, type == ModelType::kMqx10 ? kMqxModel : kUndefinedModel);
}

StringBase ToIniSource::GetPlugInPath() {
    StringBase name = GetPlugIn();
    if (name.IsEmpty() || path::IsAbsolute(name))
        return name;
    return FirstExisting({path::Combine(m_workingFolder, name)});
}

bool ToIniSource::IsLiroPlugin() {
    return GetPlugInPath().Find(kOwnModuleName) != StringBase::npos;
}

bool ToIniSource::IsVeltraxPlugin() {
    return GetPlugInPath().Find(kVeltraxModuleName) != StringBase::npos;
}

StringBase ToIniSource::GetOcx() {
    const StringBase name = ReadTypeKey(typeKey::kOcx);
    return name.IsEmpty() ? name : FirstExisting({name, m_workingFolder + name});
}

StringBase ToIniSource::ResolveConfigFilePath(const StringBase& name) const {
    if (name.IsEmpty())
        return {};
    const StringBase typeFolder =
        path::Combine(path::Combine(DataCache::GetPluginDirEx(), kTypeFolders), m_typeName);
    // An absolute name comes out of each of these as it is.
    return FirstExisting(
        {path::MakeAbsolute(name), path::Combine(m_workingFolder, name), path::Combine(typeFolder, name)});
}

ToIniSource::ResolvedFile ToIniSource::ResolveFileReference(const StringBase& reference,
                                                            const wchar_t* extension) const {
    StringTokenizer tokens(reference);
    if (!tokens.NextToken(L"\t \"", L"\""))
        return {};
    const StringBase file = ResolveConfigFilePath(tokens.Token());
    if (file.IsEmpty() || qo::qar::com::SplitPath(file).extension.EqualsNoCase(extension))
        return {file};

    if (!tokens.NextToken(kWhiteSpace, kWhiteSpace))
        return {};
    const StringBase type = tokens.Token();
    if (!tokens.NextToken(kWhiteSpace, kWhiteSpace))
        return {};
    const StringBase extracted =
        WriteResourceToTempFile(file, ToInteger(tokens.Token(), kNoResourceId), type);
    return {extracted, !extracted.IsEmpty()};
}

StringBase ToIniSource::GetDefaultCfgFile() {
    if (HasDefaultCfgFile())
        return m_extractedCfgFile;
    const ResolvedFile file = ResolveFileReference(GetDefaultCfg(), L".qbc");
    if (file.extracted)
        m_extractedCfgFile = file.path;
    return file.path;
}

WriteResult ToIniSource::SetIcon(const StringBase& text) {
    const WriteResult result = WriteTypeKey(typeKey::kIcon, text);
    if (result == WriteResult::kWritten)
        m_icon.clear();
    return result;
}

void ToIniSource::LoadIconData() {
    const ResolvedFile file = ResolveFileReference(GetIcon(), L".ico");
    m_icon = ReadWholeFile(file.path);
    if (file.extracted)
        DeleteFileW(file.path.CStr());
}

const std::uint8_t* ToIniSource::GetIconData(std::uint32_t& size) {
    if (m_icon.empty())
        LoadIconData();
    size = static_cast<std::uint32_t>(m_icon.size());
    return m_icon.empty() ? nullptr : m_icon.data();
}

RenameResult ToIniSource::RenameType(const StringBase& name) {
    if (!IsValidSourceTypeName(name))
        return RenameResult::kInvalidName;
    if (!IsWritableSectionName(name))
        return RenameResult::kNotMoved;
    if (TrimCharacters(name).EqualsNoCase(m_typeName))
        return RenameResult::kRenamed;
    if (IsSourceTypeTaken(name, m_typeFile))
        return RenameResult::kNameTaken;
    // For the empty name, the manager would list the sources of all types below.
    if (m_typeName.IsEmpty() || !CopyIniSection(name, m_typeName, m_typeFile))
        return RenameResult::kNotMoved;

    WriteIniKey(name, typeKey::kType, name, m_typeFile);
    for (const StringBase& sourceName : m_manager->GetSourceNames(m_typeName)) {
        if (const auto source = m_manager->OpenSource(sourceName))
            source->SetSourceType(name);
    }
    m_typeName = name;
    return RenameResult::kRenamed;
}

RenameResult ToIniSource::RenameSource(const StringBase& name) {
    if (name.IsEmpty())
        return RenameResult::kInvalidName;
    if (!IsWritableSectionName(name))
        return RenameResult::kNotMoved;
    const StringBase section = TrimCharacters(name);
    const bool ownName = section.EqualsNoCase(m_sourceName);
    if (HasIniSection(section, m_sourceFile, ownName))
        return RenameResult::kNameTaken;
    if (!CopyIniSection(name, m_sourceName, m_sourceFile))
        return RenameResult::kNotMoved;

    m_sourceName = name;
    WriteSourceKey(sourceKey::kName, name);
    return RenameResult::kRenamed;
}

bool ToIniSource::IsSourceProtected() {
    if (const StringBase value = ReadSourceKey(sourceKey::kProtected); !value.IsEmpty())
        return value.EqualsNoCase(kYes);
    const StringBase type = GetSourceTypeKey();
    const bool belongsToHost =
        (type.EqualsNoCase(L"FILES") && m_sourceName.EqualsNoCase(L"My Computer")) ||
        (type.EqualsNoCase(kTrovenarIndexType) && m_sourceName.EqualsNoCase(L"My Trovenar"));
    if (belongsToHost)
        SetSourceProtected(true);
    return belongsToHost;
}

WriteResult ToIniSource::SetSourceProtected(bool on) {
    return WriteSourceKey(sourceKey::kProtected, YesOrNo(on)) ? WriteResult::kWritten
                                                              : WriteResult::kNotWritten;
}

}  // namespace PlgCfg
