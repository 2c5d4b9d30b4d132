#include "storeview/NavigatorConfig.h"

#include <string>

#include "base/CriticalSection.h"
#include "base/Path.h"
#include "datacache/InstallationPaths.h"
#include "datacache/ToTagStringDa.h"
#include "plgcfg/ISourceManager.h"
#include "storeview/HostCalls.h"
#include "util/file/Exception.h"
#include "util/file/NewFile.h"

namespace qo::qar::liroImpl {
namespace {

constexpr wchar_t kBrowseFile[] = L"DataModels\\QAR\\Browser\\Config\\BrowseConfig.qbx";

std::wstring Escaped(std::wstring_view path) {
    using DataCache::ReplaceAll;
    return ReplaceAll(ReplaceAll(ReplaceAll(path, L"&", L"&amp;"), L"<", L"&lt;"), L">", L"&gt;");
}

ComPtr<IInstanceAccess> SendRequest(IOptions& options, const StringBase& configFile) {
    const StringBase browseFile = pkl::osdep::path::Combine(DataCache::GetQarDir(), kBrowseFile);
    const StringBase request(L"<filename readonly='yes'>" + Escaped(configFile) + L"</filename><browsefile>" +
                             Escaped(browseFile) + L"</browsefile>");
    return Query<IInstanceAccess>(
        Adopt(options.OpenConfiguration(L"configFileName", L"Gradmoor", request, 0)).Get());
}

// Null when the host has none of that name.
ComPtr<PlgCfg::iSourceType> OpenStoreType(const StringBase& name) {
    using PlgCfg::ConfigFile;
    using PlgCfg::Parameter;
    // Without the folder the source manager would make its files in the current one.
    const StringBase folder = DataCache::GetConfigDirEx();
    if (folder.IsEmpty())
        return nullptr;
    PlgCfg::iSourceManager& manager = PlgCfg::GetSourceManager();
    manager.SetParameter(Parameter::kWorkingFolder, DataCache::GetBinDir());
    manager.SetFileState(ConfigFile::kSourceTypes, PlgCfg::kFileUnlocked);
    manager.SetFileState(ConfigFile::kSources, PlgCfg::kFileUnlocked);
    manager.SetParameter(Parameter::kSourceTypeFile, folder + L"storetypes.qarconfig");
    manager.SetParameter(Parameter::kSourceFile, folder + L"storedefinitions.qarconfig");
    return manager.OpenSourceType(name);
}

// A copy of a file in the temporary folder under a new name, which lasts as long as this object. The host
// may tell a configuration by its extension, so the copy keeps ".qbc".
class TemporaryCopy {
public:
    explicit TemporaryCopy(const StringBase& source) {
        try {
            m_path = util::file::MakeNewFile(
                util::file::GetTempFolder().c_str(), L".qbc", [&](const wchar_t* path) {
                    return CopyFileW(source.CStr(), path, /*bFailIfExists=*/TRUE) != FALSE;
                });
        } catch (const util::file::Exception&) {
            // Without a copy the store has the default configuration.
        }
    }
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;

    ~TemporaryCopy() {
        if (!Exists())
            return;
        // The copy of a read-only file is read-only too, and would stay.
        SetFileAttributesW(m_path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(m_path.c_str());
    }

    const std::wstring& Path() const { return m_path; }
    bool Exists() const { return !m_path.empty(); }

private:
    std::wstring m_path;
};

}  // namespace

ComPtr<IInstanceAccess> LoadNavigatorConfig(IStore& store, const StringBase& configFile) {
    const auto options = AdoptRequired(store.GetOptions());
    if (!configFile.IsEmpty())
        return SendRequest(*options, configFile);

    // Loads on other threads share the source manager.
    const CriticalSectionLock lock;
    const auto type = OpenStoreType(HostText(store, &IStore::GetPluginName));
    const StringBase defaultFile = type ? type->GetDefaultCfgFile() : StringBase();
    if (defaultFile.IsEmpty())
        return nullptr;
    const TemporaryCopy copy(defaultFile);
    return copy.Exists() ? SendRequest(*options, StringBase(copy.Path())) : nullptr;
}

}  // namespace qo::qar::liroImpl
