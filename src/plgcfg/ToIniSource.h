#pragma once

#include <cstdint>
#include <vector>

#include "base/RefCounted.h"
#include "plgcfg/Attempt.h"
#include "plgcfg/ISourceManager.h"
#include "plgcfg/IniKeys.h"

namespace PlgCfg {

// As "{...}", the registry's form.
StringBase ClsidToText(const CLSID& clsid);

// A source type, or a data source with its type, as sections of INI files. An empty path stands for the file
// of the usual name beside the host's program. The object keeps its manager alive.
class ToIniSource final : public qo::RefCounted<iSource> {
public:
    ToIniSource(const StringBase& typeName, const StringBase& typeFile, const StringBase& workingFolder,
                iSourceManager& manager);
    ToIniSource(const StringBase& sourceName, const StringBase& typeFile, const StringBase& sourceFile,
                const StringBase& workingFolder, iSourceManager& manager);

    void InitSourceType(const StringBase& typeName, const StringBase& typeFile);
    void InitSource(const StringBase& sourceName, const StringBase& sourceFile);
    const StringBase& GetSourceTypeFile() const { return m_typeFile; }
    const StringBase& GetSourceFile() const { return m_sourceFile; }
    bool HasMatchingTypeKey() const { return TypeText(typeKey::kType).EqualsNoCase(m_typeName); }
    // For what is written back: a lack of memory throws, and is not taken for a missing key.
    StringBase ReadTypeKey(const wchar_t* key) const;

    StringBase GetDefaultCfg() override { return TypeText(typeKey::kDefaultCfg); }
    WriteResult SetDefaultCfg(const StringBase& text) override {
        return WriteTypeKey(typeKey::kDefaultCfg, text);
    }
    StringBase GetAlias() override { return TypeText(typeKey::kAlias); }
    WriteResult SetAlias(const StringBase& text) override { return WriteTypeKey(typeKey::kAlias, text); }
    StringBase GetLiroPluginParam() override { return TypeText(typeKey::kLiroPluginParam); }
    WriteResult SetLiroPluginParam(const StringBase& text) override {
        return WriteTypeKey(typeKey::kLiroPluginParam, text);
    }
    StringBase GetProgId() override { return TypeText(typeKey::kProgId); }
    WriteResult SetProgId(const StringBase& text) override { return WriteTypeKey(typeKey::kProgId, text); }
    StringBase GetClsid() override { return TypeText(typeKey::kClsid); }
    WriteResult SetClsid(const StringBase& text) override { return WriteTypeKey(typeKey::kClsid, text); }
    StringBase GetHelpId() override { return TypeText(typeKey::kHelpId); }
    WriteResult SetHelpId(const StringBase& text) override { return WriteTypeKey(typeKey::kHelpId, text); }
    StringBase GetHelpFile() override { return TypeText(typeKey::kHelpFile); }
    WriteResult SetHelpFile(const StringBase& text) override {
        return WriteTypeKey(typeKey::kHelpFile, text);
    }
    StringBase GetPlugIn() override { return TypeText(typeKey::kPlugIn); }
    WriteResult SetPlugIn(const StringBase& text) override { return WriteTypeKey(typeKey::kPlugIn, text); }
    StringBase GetDescription() override { return TypeText(typeKey::kDescription); }
    WriteResult SetDescription(const StringBase& text) override {
        return WriteTypeKey(typeKey::kDescription, text);
    }
    StringBase GetDefaultFileFilter() override { return TypeText(typeKey::kDefaultFileFilter); }
    void SetDefaultFileFilter(const StringBase& text) override {
        WriteTypeKey(typeKey::kDefaultFileFilter, text);
    }
    StringBase GetFileFilter(bool user) override { return TypeText(FilterKey(user)); }
    void SetFileFilter(const StringBase& text, bool user) override { WriteTypeKey(FilterKey(user), text); }
    StringBase GetType() override { return TypeText(typeKey::kType); }
    StringBase GetTypeName() override { return GetType(); }
    StringBase GetIcon() override { return TypeText(typeKey::kIcon); }
    WriteResult SetVersion(const StringBase& text) override { return WriteTypeKey(typeKey::kVersion, text); }
    WriteResult SetOcx(const StringBase& text) override { return WriteTypeKey(typeKey::kOcx, text); }
    void SetClsidValue(const CLSID& clsid) override {
        Attempt([&] { SetClsid(ClsidToText(clsid)); });
    }

    bool IsReadOnly() override { return ReadTypeFlag(typeKey::kReadOnly, false); }
    WriteResult SetReadOnly(bool on) override { return WriteTypeKey(typeKey::kReadOnly, YesOrNo(on)); }
    bool IsCaching() override { return ReadTypeFlag(typeKey::kCaching, true); }
    WriteResult SetCaching(bool on) override { return WriteTypeKey(typeKey::kCaching, YesOrNo(on)); }
    bool IsSystem() override { return ReadTypeFlag(typeKey::kSystem, false); }
    WriteResult SetSystem(bool on) override { return WriteTypeKey(typeKey::kSystem, YesOrNo(on)); }
    bool IsEditMode() override { return TypeText(typeKey::kEditMode).EqualsNoCase(kYes); }
    WriteResult SetEditMode(bool on) override { return WriteTypeKey(typeKey::kEditMode, YesOrNo(on)); }
    bool IsProtected() override;
    WriteResult SetProtected(bool on) override { return WriteTypeKey(typeKey::kProtected, YesOrNo(on)); }
    bool IsDefaultFilterCaseSensitive() override;
    WriteResult SetDefaultFilterCase(bool caseSensitive) override;

    StringBase GetCompleteFileFilter() override;
    StringBase GetDefaultCfgFile() override;
    bool HasDefaultCfgFile() override { return !m_extractedCfgFile.IsEmpty(); }
    RenameResult RenameType(const StringBase& name) override;
    StringBase GetVersion() override;
    StringBase GetOcx() override;
    CLSID GetClsidValue() override;
    std::int32_t GetHelpIdNumber() override;
    void SetHelpIdNumber(std::int32_t id) override;
    StringBase GetPlugInPath() override;
    WriteResult SetIcon(const StringBase& text) override;
    std::int32_t GetRefCount() override;
    WriteResult SetRefCount(const std::int32_t& count) override;
    ModelType GetModelType() override;
    WriteResult SetModelType(ModelType type) override;
    const std::uint8_t* GetIconData(std::uint32_t& size) override;
    bool IsLiroPlugin() override;
    bool IsVeltraxPlugin() override;

    StringBase GetSourceName() override {
        return TextOrEmpty([&] { return m_sourceName; });
    }
    bool IsOfType(const StringBase& typeName) override { return typeName.EqualsNoCase(m_typeName); }
    bool SetSourceType(const StringBase& name) override {
        return WriteSourceKey(sourceKey::kType, name.CStr());
    }
    StringBase GetParams() override {
        return TextOrEmpty([&] { return ReadSourceKey(sourceKey::kParams); });
    }
    bool SetParams(const StringBase& text) override {
        return WriteSourceKey(sourceKey::kParams, text.CStr());
    }
    RenameResult RenameSource(const StringBase& name) override;
    bool IsSourceProtected() override;
    WriteResult SetSourceProtected(bool on) override;

private:
    struct ResolvedFile {
        StringBase path;         // empty when there is none
        bool extracted = false;  // a temporary file, which the receiver deletes
    };

    ~ToIniSource() override;

    static const wchar_t* YesOrNo(bool on) { return on ? kYes : kNo; }
    static const wchar_t* FilterKey(bool user) {
        return user ? typeKey::kUserFileFilter : typeKey::kFileFilter;
    }

    // A getter's answer, which is empty after any failure.
    StringBase TypeText(const wchar_t* key) const;
    bool ReadTypeFlag(const wchar_t* key, bool whenEmpty) const;
    WriteResult WriteTypeKey(const wchar_t* key, const wchar_t* value);
    WriteResult WriteTypeKey(const wchar_t* key, const StringBase& value) {
        return WriteTypeKey(key, value.CStr());
    }
    StringBase ReadSourceKey(const wchar_t* key) const;
    bool WriteSourceKey(const wchar_t* key, const wchar_t* value);
    StringBase GetSourceTypeKey() const { return ReadSourceKey(sourceKey::kType); }

    StringBase ResolvePlugInPath() const;
    // Looks in the current folder, the working folder and the type's own folder among the host's plug-ins.
    StringBase ResolveConfigFilePath(const StringBase& name) const;
    // A reference names a file with the extension, or a module's resource as in: "module.dll" type 101
    ResolvedFile ResolveFileReference(const StringBase& reference, const wchar_t* extension) const;
    void LoadIconData();

    qo::ComPtr<iSourceManager> m_manager;
    StringBase m_workingFolder;
    StringBase m_typeName;
    StringBase m_typeFile;
    StringBase m_sourceName;  // this and its file are empty for a source type
    StringBase m_sourceFile;
    StringBase m_extractedCfgFile;
    std::vector<std::uint8_t> m_icon;
};

}  // namespace PlgCfg
