#pragma once

#include <array>

#include "plgcfg/ISourceManager.h"

namespace PlgCfg {

class ToIniSource;

// The source manager but for its counting, which differs between the process's own and those on the heap.
class ToSourceManager : public iSourceManager {
public:
    ToSourceManager();

    NameList GetSourceTypeNames() override;
    NameList GetSourceNames(const StringBase& typeName) override;
    void GetOcxFileNames(NameList& names) override;
    qo::ComPtr<iSourceType> OpenSourceType(const StringBase& name) override;
    qo::ComPtr<iSource> OpenSource(const StringBase& name) override;
    AddResult AddSource(const StringBase& name, const StringBase& typeName,
                        const StringBase& params) override;
    AddResult AddSourceType(const StringBase& name, const StringBase& plugIn,
                            const StringBase& defaultCfg) override;
    bool RemoveSource(const StringBase& name) override;
    bool RemoveSourceType(const StringBase& name) override;
    void SetFileState(ConfigFile file, std::int32_t state) override;
    bool SetParameter(Parameter parameter, const StringBase& text) override;
    bool GetParameter(Parameter parameter, StringBase& text) override;
    StringBase GetWorkingFolder() override;

    // Appends them all, however many; a file that cannot be read has none. False for a lack of memory.
    static bool GetSectionNames(const StringBase& file, NameList& names);
    static StringBase GetKeyValue(const StringBase& section, const wchar_t* key, const StringBase& file);

    // Empty when Trovenar is not installed.
    static StringBase GetTrovenarBinDir();

protected:
    ~ToSourceManager() = default;

private:
    // As the public operations, but an exception passes.
    NameList ListSourceTypes();
    qo::ComPtr<ToIniSource> FindSourceType(const StringBase& name);
    qo::ComPtr<ToIniSource> FindSource(const StringBase& name);

    bool IsSourceTypeVisible(const StringBase& name, const StringBase& file) const;
    bool HasSupplementaryFile() const { return !m_supplementaryFile.IsEmpty(); }
    std::int32_t& Visibility(Parameter parameter);

    // Makes the missing files. Source types get their first content from the host's resource module.
    void EnsureIniFiles();
    // Points the type's file names into Trovenar's installation, or deletes it from `file` when there is
    // none.
    void AdjustTrovenarIndexType(const StringBase& file);

    StringBase m_sourceFile = StringBase::WithoutBlock();
    StringBase m_sourceTypeFile = StringBase::WithoutBlock();
    StringBase m_supplementaryFile = StringBase::WithoutBlock();
    bool m_sourcesLocked = true;
    bool m_sourceTypesLocked = true;
    NameList m_extraOcxFiles;
    StringBase m_workingFolder;
    std::array<std::int32_t, 3> m_visibility{};
};

}  // namespace PlgCfg
