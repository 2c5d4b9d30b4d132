/*
 * Keeps sources and source types as sections of ini files, and lists, opens, adds and removes
 * them. Both locks start closed, so SetFileState has to unlock a file before SetParameter can name
 * it. The private lookups let exceptions pass, and the public methods wrap them in Attempt, which
 * gives a fallback value instead. Each lookup of a single source or type first makes the files
 * that are missing. An optional supplementary file adds the types that this module serves itself,
 * and it shares the lock of the source types.
 */
#include "plgcfg/ToSourceManager.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "base/Exceptions.h"
#include "base/Path.h"
#include "base/RefCounted.h"
#include "base/RegKey.h"
#include "plgcfg/Attempt.h"
#include "plgcfg/ConfigFiles.h"
#include "plgcfg/IniFile.h"
#include "plgcfg/IniKeys.h"
#include "plgcfg/SourceTypeNames.h"
#include "plgcfg/ToIniSource.h"

namespace PlgCfg {
namespace {

namespace osdep = qo::pkl::osdep;
using osdep::path::PathExists;

constexpr wchar_t kResourceModule[] = L"zmr.dll";
constexpr wchar_t kIniResourceType[] = L"initfile";
// The first goes into the supplementary file where there is one; the source-type file then gets the second.
constexpr std::int32_t kAllTypesResource = 109;
constexpr std::int32_t kBasicTypesResource = 110;

constexpr wchar_t kHiddenType[] = L"DAT";
// Any one of the visibility parameters shows the hidden types from its value here on.
constexpr std::array<std::int32_t, 3> kShowingHiddenTypes = {2, 1, 2};

// The manager in static storage. Its count starts at -1 and decides nothing.
class ProcessSourceManager final : public ToSourceManager {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_count; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_count; }

private:
    ULONG m_count = static_cast<ULONG>(-1);
};

class HeapSourceManager final : public qo::RefCounted<ToSourceManager> {};

// Compares the module name in the type's section without regard to case. A type with no such key
// doesn't match.
bool IsServedByThisPlugin(const StringBase& typeName, const StringBase& file) {
    return ReadIniKey(typeName, typeKey::kPlugIn, file).EqualsNoCase(kOwnModuleName);
}

// False when the file was there already, or cannot be made.
bool MakeIfMissing(const StringBase& file, std::int32_t resource) {
    // The existence test comes first, so a file that is already there is never overwritten. True
    // means that this very call made the file, which EnsureIniFiles relies on to adjust the
    // content just once.
    return !PathExists(file) && WriteResourceToFile(kResourceModule, resource, kIniResourceType, file);
}

// Works on its own copy of the text. An empty part is never searched for, so the text comes back
// unchanged, as it does when the part isn't found.
StringBase ReplaceFirst(StringBase text, const StringBase& part, const StringBase& replacement) {
    const StringBase::Size position = part.IsEmpty() ? StringBase::npos : text.Find(part);
    if (position != StringBase::npos)
        text.Replace(position, part.Length(), replacement);
    return text;
}

// Serves SetParameter and GetParameter alike: the target is the member in one and the caller's
// string in the other. Under a lock the target keeps its old text and the result is false.
bool AssignUnlessLocked(bool locked, StringBase& target, const StringBase& text) {
    if (!locked)
        target = text;
    return !locked;
}

}  // namespace

iSourceManager& GetSourceManager() {
    // Built on the first call and kept in static storage, so no Release can destroy it.
    static ProcessSourceManager manager;
    return manager;
}

qo::ComPtr<iSourceManager> CreateSourceManager() {
    return Attempt(qo::ComPtr<iSourceManager>(), [] { return qo::MakeCom<HeapSourceManager>(); });
}

// The default folder ends in a backslash. One set later through SetParameter is stored as given,
// with nothing appended.
ToSourceManager::ToSourceManager()
    : m_workingFolder(TextOrEmpty([] { return osdep::path::GetCurrentDirectory() + L"\\"; })) {}

StringBase ToSourceManager::GetWorkingFolder() {
    return TextOrEmpty([&] { return m_workingFolder; });
}

bool ToSourceManager::GetSectionNames(const StringBase& file, NameList& names) {
    return Attempt(false, [&] {
        std::ranges::copy(ReadIniSectionNames(file), std::back_inserter(names));
        return true;
    });
}

StringBase ToSourceManager::GetKeyValue(const StringBase& section, const wchar_t* key,
                                        const StringBase& file) {
    return TextOrEmpty([&] { return ReadIniKey(section, key, file); });
}

StringBase ToSourceManager::GetTrovenarBinDir() {
    try {
        const osdep::RegKey key(osdep::RegKey::Root::kLocalMachine, L"Common\\Trovenar\\", true, false);
        // An OSException from opening or reading the key ends as an empty string, which
        // AdjustTrovenarIndexType takes to mean that there is no installation.
        return key.GetString(L"binDir", {});
    } catch (const osdep::OSException&) {
        return {};
    }
}

// With a supplementary file, the source-type file gets the basic types and the supplementary one
// the full set. Without it, the source-type file gets the full set itself.
void ToSourceManager::EnsureIniFiles() {
    if (!PathExists(m_sourceFile))
        CreateUnicodeIniFile(m_sourceFile);
    if (HasSupplementaryFile())
        MakeIfMissing(m_sourceTypeFile, kBasicTypesResource);
    const StringBase& file = HasSupplementaryFile() ? m_supplementaryFile : m_sourceTypeFile;
    // Adjusts only content written just now, so later edits by the user survive. The adjustment
    // calls FindSourceType, which enters EnsureIniFiles again; that ends there because the file
    // now exists and MakeIfMissing returns false.
    if (MakeIfMissing(file, kAllTypesResource))
        AdjustTrovenarIndexType(file);
}

void ToSourceManager::AdjustTrovenarIndexType(const StringBase& file) {
    const auto type = FindSourceType(kTrovenarIndexType);
    // There is no type when neither file offers the section or while the source types are locked.
    // The file then stays as it was written.
    if (!type)
        return;
    const StringBase folder = GetTrovenarBinDir();
    const StringBase plugIn = type->ReadTypeKey(typeKey::kPlugIn);
    const StringBase path = osdep::path::Combine(folder, plugIn);
    // The plug-in itself has to be there, not just the registry entry; otherwise the type would be
    // listed but point to nothing.
    if (folder.IsEmpty() || !PathExists(path)) {
        DeleteIniSection(kTrovenarIndexType, file);
        return;
    }
    // The old module name was read above, before this call replaces it, because the two lines
    // below still search for it. With folder D:\T and plug-in x.dll, an icon text of "x.dll,0"
    // becomes "D:\T\x.dll,0".
    type->SetPlugIn(path);
    type->SetDefaultCfg(ReplaceFirst(type->ReadTypeKey(typeKey::kDefaultCfg), plugIn, path));
    type->SetIcon(ReplaceFirst(type->ReadTypeKey(typeKey::kIcon), plugIn, path));
}

bool ToSourceManager::IsSourceTypeVisible(const StringBase& name, const StringBase& file) const {
    // Hiding needs all three parameters below their thresholds. The initial {0, 0, 0} hides, while
    // {0, 1, 0} shows, since 1 is not less than 1.
    const bool hiding = std::ranges::equal(m_visibility, kShowingHiddenTypes, std::less());
    // Two kinds are hidden: the one type named above and the types that this module serves. The
    // file matters only for the second, as the module name is read from it.
    return !hiding || (name.NotEqualsNoCase(kHiddenType) && !IsServedByThisPlugin(name, file));
}

NameList ToSourceManager::GetSourceTypeNames() {
    return Attempt(NameList(), [&] { return ListSourceTypes(); });
}

NameList ToSourceManager::ListSourceTypes() {
    EnsureIniFiles();
    NameList names;
    for (const StringBase& name : ReadIniSectionNames(m_sourceTypeFile)) {
        if (IsSourceTypeVisible(name, m_sourceTypeFile))
            names.PushBack(name);
    }
    if (!HasSupplementaryFile())
        return names;
    for (const StringBase& name : ReadIniSectionNames(m_supplementaryFile)) {
        // Only types of this module count from the supplementary file. These are the very ones
        // that hiding removes, so while hiding is on this loop adds nothing. A name that qualifies
        // in both files is listed twice.
        if (IsServedByThisPlugin(name, m_supplementaryFile) && IsSourceTypeVisible(name, m_supplementaryFile))
            names.PushBack(name);
    }
    return names;
}

NameList ToSourceManager::GetSourceNames(const StringBase& typeName) {
    return Attempt(NameList(), [&]() -> NameList {
        // Being visible in either file is enough. Without a supplementary file the type's
        // visibility isn't checked at all.
        if (HasSupplementaryFile() && !IsSourceTypeVisible(typeName, m_sourceTypeFile) &&
            !IsSourceTypeVisible(typeName, m_supplementaryFile))
            return {};
        NameList all = ReadIniSectionNames(m_sourceFile);
        // An empty type name means no filter, and the section names are returned without opening
        // any source.
        if (typeName.IsEmpty())
            return all;
        NameList names;
        for (const StringBase& name : all) {
            // FindSource gives null while the sources are locked, so a filtered list is then
            // empty.
            if (const auto source = FindSource(name); source && source->IsOfType(typeName))
                names.PushBack(name);
        }
        return names;
    });
}

void ToSourceManager::GetOcxFileNames(NameList& names) {
    Attempt([&] {
        // The files registered through kExtraOcx come first, followed by those of the visible
        // types. Types without an OCX add nothing, and neither do any types while they are locked.
        std::ranges::copy(m_extraOcxFiles, std::back_inserter(names));
        for (const StringBase& name : ListSourceTypes()) {
            const auto type = FindSourceType(name);
            if (const StringBase ocx = type ? type->GetOcx() : StringBase(); !ocx.IsEmpty())
                names.PushBack(ocx);
        }
    });
}

qo::ComPtr<iSourceType> ToSourceManager::OpenSourceType(const StringBase& name) {
    return Attempt(qo::ComPtr<iSourceType>(), [&] { return FindSourceType(name); });
}

// The source-type file wins when both files have the section. Visibility plays no part here, so a
// hidden type can still be opened by its name.
qo::ComPtr<ToIniSource> ToSourceManager::FindSourceType(const StringBase& name) {
    if (m_sourceTypesLocked)
        return nullptr;
    EnsureIniFiles();
    if (HasIniSection(name, m_sourceTypeFile))
        return qo::MakeCom<ToIniSource>(name, m_sourceTypeFile, m_workingFolder, *this);
    if (HasSupplementaryFile() && HasIniSection(name, m_supplementaryFile) &&
        IsServedByThisPlugin(name, m_supplementaryFile))
        return qo::MakeCom<ToIniSource>(name, m_supplementaryFile, m_workingFolder, *this);
    return nullptr;
}

qo::ComPtr<iSource> ToSourceManager::OpenSource(const StringBase& name) {
    return Attempt(qo::ComPtr<iSource>(), [&] { return FindSource(name); });
}

qo::ComPtr<ToIniSource> ToSourceManager::FindSource(const StringBase& name) {
    if (m_sourcesLocked)
        return nullptr;
    EnsureIniFiles();
    if (!HasIniSection(name, m_sourceFile))
        return nullptr;
    // The source names its type, and the file with that type's section has to go along. The
    // supplementary file is chosen only when the source-type file lacks the section, the same
    // precedence as in FindSourceType.
    const bool supplementary =
        HasSupplementaryFile() &&
        !HasIniSection(ReadIniKey(name, sourceKey::kType, m_sourceFile), m_sourceTypeFile);
    return qo::MakeCom<ToIniSource>(name, supplementary ? m_supplementaryFile : m_sourceTypeFile,
                                    m_sourceFile, m_workingFolder, *this);
}

AddResult ToSourceManager::AddSource(const StringBase& name, const StringBase& typeName,
                                     const StringBase& params) {
    return Attempt(AddResult::kNotWritten, [&] {
        // A line break would end the value in the ini file and turn the rest into a line of its
        // own.
        if (m_sourcesLocked || !IsWritableSectionName(name) || HasLineBreak(typeName) || HasLineBreak(params))
            return AddResult::kNotWritten;
        // Looks up the trimmed name, so a name that differs from an existing one only in the
        // trimmed characters counts as taken.
        if (HasIniSection(TrimCharacters(name), m_sourceFile))
            return AddResult::kNameTaken;
        // Stops at the first key that fails. Keys written before it stay in the file, and the
        // section then makes the name count as taken.
        const bool written = WriteIniKey(name, sourceKey::kType, typeName.CStr(), m_sourceFile) &&
                             WriteIniKey(name, sourceKey::kName, name.CStr(), m_sourceFile) &&
                             WriteIniKey(name, sourceKey::kParams, params.CStr(), m_sourceFile);
        return written ? AddResult::kAdded : AddResult::kNotWritten;
    });
}

AddResult ToSourceManager::AddSourceType(const StringBase& name, const StringBase& plugIn,
                                         const StringBase& defaultCfg) {
    return Attempt(AddResult::kNotWritten, [&] {
        if (m_sourceTypesLocked)
            return AddResult::kNotWritten;
        // An invalid name has its own result, so this test has to come before the general one
        // below, which reports kNotWritten.
        if (!IsValidSourceTypeName(name))
            return AddResult::kInvalidName;
        if (!IsWritableSectionName(name) || HasLineBreak(plugIn) || HasLineBreak(defaultCfg))
            return AddResult::kNotWritten;
        if (IsSourceTypeTaken(name, m_sourceTypeFile))
            return AddResult::kNameTaken;

        const auto write = [&](const wchar_t* key, const wchar_t* value) {
            return WriteIniKey(name, key, value, m_sourceTypeFile);
        };
        // These three keys are required. The first failure ends the registration, without undoing
        // the keys already written.
        if (!write(typeKey::kType, name.CStr()) || !write(typeKey::kPlugIn, plugIn.CStr()) ||
            !write(typeKey::kDefaultCfg, defaultCfg.CStr()))
            return AddResult::kNotWritten;
        // The registration stands without these.
        write(typeKey::kAlias, name.CStr());
        write(typeKey::kCaching, kYes);
        write(typeKey::kReadOnly, kYes);
        return AddResult::kAdded;
    });
}

bool ToSourceManager::RemoveSource(const StringBase& name) {
    return !m_sourcesLocked && DeleteIniSection(name, m_sourceFile);
}

bool ToSourceManager::RemoveSourceType(const StringBase& name) {
    // Deletes from the source-type file only; a type in the supplementary file can't be removed
    // this way.
    return !m_sourceTypesLocked && DeleteIniSection(name, m_sourceTypeFile);
}

// Any state other than kFileUnlocked locks. Other values of ConfigFile change nothing.
void ToSourceManager::SetFileState(ConfigFile file, std::int32_t state) {
    if (file == ConfigFile::kSources)
        m_sourcesLocked = state != kFileUnlocked;
    else if (file == ConfigFile::kSourceTypes)
        m_sourceTypesLocked = state != kFileUnlocked;
}

// Takes only the three visibility parameters, whose enumerators have to be consecutive:
// kVisibility1 gives index 0 and kVisibility3 index 2. Any other parameter would index outside the
// array.
std::int32_t& ToSourceManager::Visibility(Parameter parameter) {
    return m_visibility[static_cast<std::size_t>(parameter) -
                        static_cast<std::size_t>(Parameter::kVisibility1)];
}

bool ToSourceManager::SetParameter(Parameter parameter, const StringBase& text) {
    return Attempt(false, [&] {
        switch (parameter) {
        case Parameter::kSourceFile:
            return AssignUnlessLocked(m_sourcesLocked, m_sourceFile, text);
        case Parameter::kSourceTypeFile:
            return AssignUnlessLocked(m_sourceTypesLocked, m_sourceTypeFile, text);
        case Parameter::kSupplementaryFile:
            return AssignUnlessLocked(m_sourceTypesLocked, m_supplementaryFile, text);
        case Parameter::kExtraOcx:
            // Each call adds one more file; nothing replaces or clears the earlier ones.
            m_extraOcxFiles.PushBack(text);
            return true;
        case Parameter::kWorkingFolder:
            m_workingFolder = text;
            return true;
        case Parameter::kVisibility1:
        case Parameter::kVisibility2:
        case Parameter::kVisibility3:
            // Text that doesn't start with a number gives 0, which is below every threshold and so
            // favours hiding.
            Visibility(parameter) = _wtol(text.CStr());
            return true;
        default:
            return false;
        }
    });
}

bool ToSourceManager::GetParameter(Parameter parameter, StringBase& text) {
    return Attempt(false, [&] {
        switch (parameter) {
        case Parameter::kSourceFile:
            return AssignUnlessLocked(m_sourcesLocked, text, m_sourceFile);
        case Parameter::kSourceTypeFile:
            return AssignUnlessLocked(m_sourceTypesLocked, text, m_sourceTypeFile);
        case Parameter::kWorkingFolder:
            text = m_workingFolder;
            return true;
        case Parameter::kVisibility1:
        case Parameter::kVisibility2:
        case Parameter::kVisibility3:
            text = std::to_wstring(Visibility(parameter));
            return true;
        // The supplementary file and the extra OCX files can be set but not read back; they end
        // here with the text untouched.
        default:
            return false;
        }
    });
}

}  // namespace PlgCfg
