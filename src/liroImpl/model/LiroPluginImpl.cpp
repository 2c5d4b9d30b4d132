/*
 * Keeps what one data file's run needs and creates it on demand: the root and the processors are
 * made on first request and kept, while files and stores are recorded as the script opens them.
 * The first file or store that opens supplies the data file path, which can in turn name the root.
 * The version goes into the root, the files and the processors as they are made. It must therefore
 * be set before the first of these is requested.
 */
#include "liroImpl/model/LiroPluginImpl.h"

#include "base/Path.h"
#include "base/SafeInteger.h"
#include "base/SplitPath.h"
#include "liroImpl/blocks/IFileImpl.h"
#include "liroImpl/model/IQARSimplifiedStoreImpl.h"
#include "liroImpl/model/PluginFolders.h"
#include "liroImpl/model/PluginVersion.h"
#include "liroImpl/model/RootImpl.h"

namespace qo::qar::liroImpl {
namespace {

// As the file system compares. The user's locale would take some different files for one.
bool IsSamePath(const StringBase& a, const StringBase& b) {
    // TRUE ignores case, so "C:\Data\a.csv" and "c:\data\A.CSV" are one file. The text is not
    // normalised first: a relative and an absolute spelling of one file count as two.
    return ::CompareStringOrdinal(a.CStr(), pkl::NumericCast<int>(a.Length()), b.CStr(),
                                  pkl::NumericCast<int>(b.Length()), TRUE) == CSTR_EQUAL;
}

}  // namespace

LiroPluginImpl::LiroPluginImpl(std::wstring_view definition, std::wstring_view parameterization)
    : m_definition(definition), m_parameterization(parameterization) {}

// The file and store types are complete here, which releasing them needs.
LiroPluginImpl::~LiroPluginImpl() = default;

IRootImpl* LiroPluginImpl::GetRoot() {
    if (!m_root) {
        // With version 1.6 and "D:\logs\run7.csv" the root is called "run7.csv"; with version 1.5,
        // or before anything was opened, it gets the default name. The choice is made once: a file
        // opened later does not rename the root.
        const bool namedAfterFile = m_version >= kVersion1_6 && !m_dataFilePath.IsEmpty();
        m_root = MakeCom<RootImpl>(
            namedAfterFile ? com::SplitPath(m_dataFilePath).NameAndExtension() : StringBase(kDefaultRootName),
            m_version);
    }
    return m_root.Get();
}

HRESULT LiroPluginImpl::QueryInterface(REFIID, void** out) {
    return com::RefuseQuery(out);
}

HRESULT LiroPluginImpl::SetBasePath(std::wstring_view path) {
    return com::CopyText(path, m_basePath);
}

HRESULT LiroPluginImpl::get_Root(IRootImpl** root) {
    return com::Guarded([&] { return HandOut(GetRoot(), root); });
}

void LiroPluginImpl::SetError(std::wstring_view text, std::int32_t code) {
    m_errorCode = code;
    m_errorText = text;
}

HRESULT LiroPluginImpl::GetVersion(double* version) {
    if (!version)
        return E_POINTER;
    *version = m_version;
    return S_OK;
}

HRESULT LiroPluginImpl::OpenFile(const StringBase& path, IFileImpl** file) {
    if (!file)
        return E_POINTER;
    // System calls read a path up to its first NUL, so they would open a different file from the
    // one the script named.
    if (pkl::osdep::path::IsCutByNul(path))
        return E_ACCESSDENIED;
    return com::Guarded([&] {
        for (const auto& open : m_files) {
            if (IsSamePath(open->get_FileName(), path))
                return HandOut(open.Get(), file);
        }
        ComPtr<IFileImpl> opened;
        if (const HRESULT result = CreateFileImpl(path, m_version, opened.Put()); FAILED(result))
            return result;
        // This must be asked before the file is added below, since afterwards the answer is no. A
        // failed open has returned by now and leaves the next one to count as the first.
        if (HasOpenedNothing())
            m_dataFilePath = opened->get_FileName();
        m_files.push_back(opened);
        return HandOut(opened.Get(), file);
    });
}

HRESULT LiroPluginImpl::OpenStore(const StringBase& parameter, const StringBase& pluginName,
                                  const StringBase& configFile, IQARSimplifiedStoreImpl** store) {
    if (!store)
        return E_POINTER;
    // The parameter names the store's file, to the host's plug-in at least.
    if (pkl::osdep::path::IsCutByNul(parameter))
        return E_ACCESSDENIED;
    if (pkl::osdep::path::IsCutByNul(configFile))
        return E_INVALIDARG;
    return com::Guarded([&] {
        // A configuration file that is not there counts as none.
        StringBase configPath;
        if (!configFile.IsEmpty()) {
            // The folder searched is that of this plug-in, set by SetBasePath, not that of the
            // store's `pluginName`. The lookup may create that folder.
            if (const auto resolved = ResolvePluginFilePath(m_basePath, configFile); resolved.exists)
                configPath = resolved.path;
        }
        ComPtr<IQARSimplifiedStoreImpl> opened;
        if (const HRESULT result = OpenSimplifiedStore(pluginName, parameter, configPath, opened.Put());
            FAILED(result))
            return result;
        if (HasOpenedNothing())
            opened->GetStoreName(m_dataFilePath);
        // Stores are not searched for an earlier match as files are, so opening the same parameter
        // twice adds two entries.
        m_stores.push_back(opened);
        return HandOut(opened.Get(), store);
    });
}

HRESULT LiroPluginImpl::get_ConcatProcessor(IChannelProcessorImpl** processor) {
    return GetProcessor(ProcessorKind::kConcat, processor);
}

HRESULT LiroPluginImpl::get_AddProcessor(IChannelProcessorImpl** processor) {
    return GetProcessor(ProcessorKind::kAdd, processor);
}

HRESULT LiroPluginImpl::get_MultiplyProcessor(IChannelProcessorImpl** processor) {
    return GetProcessor(ProcessorKind::kMultiply, processor);
}

HRESULT LiroPluginImpl::GetProcessor(ProcessorKind kind, IChannelProcessorImpl** processor) {
    if (!processor)
        return E_POINTER;
    return com::Guarded([&] {
        // The kind is the index into the array, so its values must stay below kProcessorKindCount.
        // Being a reference, `kept` fills the slot itself, and the next request finds the
        // processor there.
        auto& kept = m_processors[static_cast<std::size_t>(kind)];
        if (!kept)
            kept = CreateChannelProcessor(kind, m_version);
        return HandOut(kept.Get(), processor);
    });
}

}  // namespace qo::qar::liroImpl
