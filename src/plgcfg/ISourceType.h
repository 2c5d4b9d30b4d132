#pragma once

#include <cstdint>

#include "base/StringBase.h"
#include "base/WinApi.h"

namespace PlgCfg {

enum class WriteResult : std::int32_t { kWritten = 0, kNotWritten = 2 };
enum class RenameResult : std::int32_t { kRenamed = 0, kNameTaken = 1, kNotMoved = 2, kInvalidName = 3 };
enum class ModelType : std::int32_t { kUndefined = 0, kDynamic = 2, kMqx10 = 4 };

// One registered source type: a section of a source-type file. Every getter reads the file anew, and what is
// missing reads as empty. A text that holds a line break is not written.
class iSourceType {
public:
    virtual StringBase GetDefaultFileFilter() = 0;
    virtual void SetDefaultFileFilter(const StringBase& text) = 0;
    virtual StringBase GetFileFilter(bool user) = 0;
    // Both filters, joined by "|".
    virtual StringBase GetCompleteFileFilter() = 0;
    virtual void SetFileFilter(const StringBase& text, bool user) = 0;

    // The file that DefaultCfg refers to; empty when there is none. A resource is extracted to a temporary
    // file, which lasts as long as this object.
    virtual StringBase GetDefaultCfgFile() = 0;
    virtual StringBase GetDefaultCfg() = 0;
    virtual WriteResult SetDefaultCfg(const StringBase& text) = 0;
    // Whether such a temporary file is held.
    virtual bool HasDefaultCfgFile() = 0;

    virtual StringBase GetType() = 0;
    // The sources of the type follow it.
    virtual RenameResult RenameType(const StringBase& name) = 0;
    virtual StringBase GetAlias() = 0;
    virtual WriteResult SetAlias(const StringBase& text) = 0;
    // A missing version is taken from the plug-in module and written.
    virtual StringBase GetVersion() = 0;
    virtual WriteResult SetVersion(const StringBase& text) = 0;
    virtual StringBase GetLiroPluginParam() = 0;
    virtual WriteResult SetLiroPluginParam(const StringBase& text) = 0;
    virtual StringBase GetProgId() = 0;
    virtual WriteResult SetProgId(const StringBase& text) = 0;
    // Empty unless the file exists, as named or in the working folder.
    virtual StringBase GetOcx() = 0;
    virtual WriteResult SetOcx(const StringBase& text) = 0;
    // From the class identifier, else from the ProgId; all zero when it is unknown.
    virtual CLSID GetClsidValue() = 0;
    virtual void SetClsidValue(const CLSID& clsid) = 0;
    virtual StringBase GetClsid() = 0;
    virtual WriteResult SetClsid(const StringBase& text) = 0;

    // -1 when there is none.
    virtual std::int32_t GetHelpIdNumber() = 0;
    virtual void SetHelpIdNumber(std::int32_t id) = 0;
    virtual StringBase GetHelpId() = 0;
    virtual WriteResult SetHelpId(const StringBase& text) = 0;
    virtual StringBase GetHelpFile() = 0;
    virtual WriteResult SetHelpFile(const StringBase& text) = 0;

    // An absolute path as written. A relative one must exist in the working folder, or the result is empty.
    virtual StringBase GetPlugInPath() = 0;
    virtual WriteResult SetPlugIn(const StringBase& text) = 0;
    virtual StringBase GetTypeName() = 0;
    virtual StringBase GetIcon() = 0;
    virtual WriteResult SetIcon(const StringBase& text) = 0;
    virtual bool IsReadOnly() = 0;
    virtual WriteResult SetReadOnly(bool readOnly) = 0;

    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

    // These two hold unless the file says otherwise.
    virtual bool IsCaching() = 0;
    virtual WriteResult SetCaching(bool caching) = 0;
    virtual bool IsDefaultFilterCaseSensitive() = 0;
    virtual WriteResult SetDefaultFilterCase(bool caseSensitive) = 0;

    virtual bool IsSystem() = 0;
    virtual WriteResult SetSystem(bool system) = 0;
    // A number kept in the file, not this object's count.
    virtual std::int32_t GetRefCount() = 0;
    virtual WriteResult SetRefCount(const std::int32_t& count) = 0;
    virtual StringBase GetDescription() = 0;
    virtual WriteResult SetDescription(const StringBase& text) = 0;
    // Writes the default of a type that is known to have one.
    virtual ModelType GetModelType() = 0;
    virtual WriteResult SetModelType(ModelType type) = 0;
    // Null when there is no icon. The bytes last until SetIcon succeeds.
    virtual const std::uint8_t* GetIconData(std::uint32_t& size) = 0;
    // Writes the default when the file does not say.
    virtual bool IsProtected() = 0;
    virtual WriteResult SetProtected(bool isProtected) = 0;
    virtual bool IsEditMode() = 0;
    virtual WriteResult SetEditMode(bool editMode) = 0;
    virtual bool IsLiroPlugin() = 0;
    virtual bool IsVeltraxPlugin() = 0;
    virtual StringBase GetPlugIn() = 0;

protected:
    ~iSourceType() = default;
};

}  // namespace PlgCfg
