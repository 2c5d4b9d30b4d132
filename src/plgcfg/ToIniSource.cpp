#include "plgcfg/ToIniSource.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <utility>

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
using qo::pkl::EqualsNoCase;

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
    const auto found = std::ranges::find_if(paths, path::PathExists);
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

StringBase ToIniSource::TypeText(const wchar_t* key) const {
    return TextOrEmpty([&] { return ReadTypeKey(key); });
}

bool ToIniSource::ReadTypeFlag(const wchar_t* key, bool whenEmpty) const {
    const StringBase text = TypeText(key);
    const std::wstring_view value = TrimCharacters(text);
    return value.empty() ? whenEmpty : EqualsNoCase(value, kYes);
}

WriteResult ToIniSource::WriteTypeKey(const wchar_t* key, const wchar_t* value) {
    return WriteIniKey(m_typeName, key, value, m_typeFile) ? WriteResult::kWritten : WriteResult::kNotWritten;
}

StringBase ToIniSource::ReadSourceKey(const wchar_t* key) const {
    return ReadIniKey(m_sourceName, key, m_sourceFile);
}

bool ToIniSource::WriteSourceKey(const wchar_t* key, const wchar_t* value) {
    return WriteIniKey(m_sourceName, key, value, m_sourceFile);
}

bool ToIniSource::IsProtected() {
    return Attempt(false, [&] {
        if (const StringBase value = ReadTypeKey(typeKey::kProtected); !value.IsEmpty())
            return value.EqualsNoCase(kYes);
        const bool isProtected = m_typeName == kProtectedType;
        SetProtected(isProtected);
        return isProtected;
    });
}

bool ToIniSource::IsDefaultFilterCaseSensitive() {
    return !EqualsNoCase(TrimCharacters(TypeText(typeKey::kDefaultFilterCase)), kCaseInsensitive);
}

WriteResult ToIniSource::SetDefaultFilterCase(bool caseSensitive) {
    return WriteTypeKey(typeKey::kDefaultFilterCase, caseSensitive ? kCaseSensitive : kCaseInsensitive);
}

StringBase ToIniSource::GetCompleteFileFilter() {
    return TextOrEmpty([&] {
        const StringBase filter = ReadTypeKey(typeKey::kFileFilter);
        const StringBase userFilter = ReadTypeKey(typeKey::kUserFileFilter);
        return filter + (filter.IsEmpty() || userFilter.IsEmpty() ? L"" : L"|") + userFilter;
    });
}

StringBase ToIniSource::GetVersion() {
    return TextOrEmpty([&] {
        StringBase version = ReadTypeKey(typeKey::kVersion);
        if (!version.IsEmpty())
            return version;
        version = DataCache::GetFileProductVersion(ResolvePlugInPath().CStr());
        const StringBase::Size dot = version.Find(L'.');
        if (dot != StringBase::npos && IsBuiltInSourceType(ReadTypeKey(typeKey::kType)))
            version.Replace(0, dot, ToText(_wtol(version.CStr()) - kHostVersionLead));
        SetVersion(version);
        return version;
    });
}

CLSID ToIniSource::GetClsidValue() {
    return Attempt(CLSID{}, [&] {
        const StringBase text = ReadTypeKey(typeKey::kClsid);
        CLSID clsid{};
        const HRESULT result =
            text.View().starts_with(L'{')
                ? CLSIDFromString(text.CStr(), &clsid)
                : CLSIDFromProgID((text.IsEmpty() ? ReadTypeKey(typeKey::kProgId) : text).CStr(), &clsid);
        return SUCCEEDED(result) ? clsid : CLSID{};
    });
}

std::int32_t ToIniSource::GetHelpIdNumber() {
    return ToInteger(GetHelpId(), kNoHelpId);
}

void ToIniSource::SetHelpIdNumber(std::int32_t id) {
    Attempt([&] { SetHelpId(ToText(id)); });
}

std::int32_t ToIniSource::GetRefCount() {
    return ToInteger(TypeText(typeKey::kRefCount), 0);
}

WriteResult ToIniSource::SetRefCount(const std::int32_t& count) {
    return Attempt(WriteResult::kNotWritten, [&] { return WriteTypeKey(typeKey::kRefCount, ToText(count)); });
}

ModelType ToIniSource::GetModelType() {
    return Attempt(ModelType::kUndefined, [&] {
        const StringBase value = ReadTypeKey(typeKey::kModelType);
        if (value.EqualsNoCase(kDynamicModel))
            return ModelType::kDynamic;
        if (value.EqualsNoCase(kMqxModel))
            return ModelType::kMqx10;
        if (!value.IsEmpty() && value != kUndefinedModel)
            return ModelType::kUndefined;
        if (ReadTypeKey(typeKey::kLiroPluginParam).IsEmpty() &&
            std::ranges::count(kTypesOfMqxModel, m_typeName.View()) == 0)
            return ModelType::kUndefined;
        SetModelType(ModelType::kMqx10);
        return ModelType::kMqx10;
    });
}

WriteResult ToIniSource::SetModelType(ModelType type) {
    if (type == ModelType::kDynamic)
        return WriteTypeKey(typeKey::kModelType, kDynamicModel);
    return WriteTypeKey(typeKey::kModelType, type == ModelType::kMqx10 ? kMqxModel : kUndefinedModel);
}

StringBase ToIniSource::GetPlugInPath() {
    return TextOrEmpty([&] { return ResolvePlugInPath(); });
}

StringBase ToIniSource::ResolvePlugInPath() const {
    StringBase name = ReadTypeKey(typeKey::kPlugIn);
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
    return TextOrEmpty([&] {
        const StringBase name = ReadTypeKey(typeKey::kOcx);
        return name.IsEmpty() ? name : FirstExisting({name, m_workingFolder + name});
    });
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
    ResolvedFile resource{WriteResourceToTempFile(file, ToInteger(tokens.Token(), kNoResourceId), type)};
    resource.extracted = !resource.path.IsEmpty();
    return resource;
}

StringBase ToIniSource::GetDefaultCfgFile() {
    return TextOrEmpty([&] {
        if (HasDefaultCfgFile())
            return m_extractedCfgFile;
        ResolvedFile file = ResolveFileReference(GetDefaultCfg(), L".qbc");
        if (!file.extracted)
            return file.path;
        m_extractedCfgFile = std::move(file.path);
        return m_extractedCfgFile;
    });
}

WriteResult ToIniSource::SetIcon(const StringBase& text) {
    const WriteResult result = WriteTypeKey(typeKey::kIcon, text);
    if (result == WriteResult::kWritten)
        m_icon.clear();
    return result;
}

void ToIniSource::LoadIconData() {
    const ResolvedFile file = ResolveFileReference(GetIcon(), L".ico");
    Attempt([&] { m_icon = ReadWholeFile(file.path); });
    if (file.extracted)
        DeleteFileW(file.path.CStr());
}

const std::uint8_t* ToIniSource::GetIconData(std::uint32_t& size) {
    if (m_icon.empty())
        Attempt([&] { LoadIconData(); });
    size = static_cast<std::uint32_t>(m_icon.size());
    return m_icon.empty() ? nullptr : m_icon.data();
}

RenameResult ToIniSource::RenameType(const StringBase& name) {
    return Attempt(RenameResult::kNotMoved, [&] {
        if (!IsValidSourceTypeName(name))
            return RenameResult::kInvalidName;
        if (!IsWritableSectionName(name))
            return RenameResult::kNotMoved;
        if (EqualsNoCase(TrimCharacters(name), m_typeName))
            return RenameResult::kRenamed;
        if (IsSourceTypeTaken(name, m_typeFile))
            return RenameResult::kNameTaken;
        StringBase newName(TrimCharacters(name));
        // For the empty name, the manager would list the sources of all types below.
        if (m_typeName.IsEmpty() || !CopyIniSection(name, m_typeName, m_typeFile))
            return RenameResult::kNotMoved;

        WriteIniKey(name, typeKey::kType, name.CStr(), m_typeFile);
        for (const StringBase& sourceName : m_manager->GetSourceNames(m_typeName)) {
            if (const auto source = m_manager->OpenSource(sourceName))
                source->SetSourceType(name);
        }
        m_typeName = std::move(newName);
        return RenameResult::kRenamed;
    });
}

RenameResult ToIniSource::RenameSource(const StringBase& name) {
    return Attempt(RenameResult::kNotMoved, [&] {
        if (name.IsEmpty())
            return RenameResult::kInvalidName;
        if (!IsWritableSectionName(name))
            return RenameResult::kNotMoved;
        const std::wstring_view section = TrimCharacters(name);
        const bool ownName = EqualsNoCase(section, m_sourceName);
        if (HasIniSection(section, m_sourceFile, ownName))
            return RenameResult::kNameTaken;
        StringBase newName = name;
        if (!CopyIniSection(name, m_sourceName, m_sourceFile))
            return RenameResult::kNotMoved;

        m_sourceName = std::move(newName);
        WriteSourceKey(sourceKey::kName, name.CStr());
        return RenameResult::kRenamed;
    });
}

bool ToIniSource::IsSourceProtected() {
    return Attempt(false, [&] {
        if (const StringBase value = ReadSourceKey(sourceKey::kProtected); !value.IsEmpty())
            return value.EqualsNoCase(kYes);
        const StringBase type = GetSourceTypeKey();
        const bool belongsToHost =
            (type.EqualsNoCase(L"FILES") && m_sourceName.EqualsNoCase(L"My Computer")) ||
            (type.EqualsNoCase(kTrovenarIndexType) && m_sourceName.EqualsNoCase(L"My Trovenar"));
        if (belongsToHost)
            SetSourceProtected(true);
        return belongsToHost;
    });
}

WriteResult ToIniSource::SetSourceProtected(bool on) {
    return WriteSourceKey(sourceKey::kProtected, YesOrNo(on)) ? WriteResult::kWritten
                                                              : WriteResult::kNotWritten;
}

}  // namespace PlgCfg
