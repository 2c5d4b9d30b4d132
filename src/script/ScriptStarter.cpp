#include "script/ScriptStarter.h"

#include <new>

#include "base/StringCompare.h"
#include "dispatch/StringTable.h"
#include "liroImpl/model/PluginVersion.h"
#include "liroImpl/model/com/CollectionImpl.h"
#include "script/Scrambling.h"
#include "script/definition/DefinitionReader.h"
#include "script/definition/ParamSettingsClient.h"
#include "script/definition/SourceParameterization.h"
#include "script/engine/ScriptText.h"
#include "script/engine/ToVBSScriptEngine.h"

namespace qo::script {
namespace {

using qar::liroImpl::ObjectHolders;

constexpr const wchar_t* kRootItem = L"Korvile";
constexpr const wchar_t* kEntryProcedure = L"ReadStore";

// The head of a text that could not be read, and why not: a long text gives a short message.
std::wstring Quoted(std::wstring_view text, const std::wstring& why) {
    constexpr std::size_t kQuotedUnits = 2000;
    std::wstring quoted(text.substr(0, kQuotedUnits));
    if (text.size() > kQuotedUnits) {
        if (IS_HIGH_SURROGATE(quoted.back()))
            quoted.pop_back();
        quoted += L"...";
    }
    return why.empty() ? quoted : quoted + L'\n' + why;
}

bool AllowsWindows(const CParamSettingsClient& settings, const CParameterList& parameters) {
    return settings.GetVersion() < qar::liroImpl::kVersion1_3 && !parameters.GetSuppressUi();
}

}  // namespace

ComPtr<IScriptStarter> ScriptStarter::Create(qar::liroImpl::ILiroPluginImpl* plugin) {
    return MakeCom<ScriptStarter>(plugin);
}

ScriptStarter::ScriptStarter(qar::liroImpl::ILiroPluginImpl* plugin)
    : m_plugin(plugin),
      m_errors(MakeCom<CErrorClient>(plugin)),
      m_root(MakeCom<CLiroPluginInt>(plugin, this)),
      m_context(m_errors.Get(), ToVBSScriptEngine::CreateObject) {}

ScriptStarter::~ScriptStarter() {
    // Closing runs the terminators of the script's objects, which may still call the root object.
    const ObjectHolders::Watch watch(m_objectHolders);
    m_context.Close();
    m_root->Disconnect();
}

HRESULT ScriptStarter::QueryInterface(REFIID, void** out) {
    return qar::com::RefuseQuery(out);
}

std::int32_t ScriptStarter::Run(std::wstring_view definition, std::wstring_view parameterization) {
    const ObjectHolders::Watch watch(m_objectHolders);
    CParamSettingsClient settings;
    CParameterList parameters;
    if (ReadDefinition(definition, settings) && ReadParameters(parameterization, settings, parameters) &&
        CreateEngine(AllowsWindows(settings, parameters)) && LoadScriptFile(settings) && StartScript() &&
        CallReadStore(parameters))
        return kSucceeded;
    m_errors->ReportId(dispatch::kMsgScriptNotStarted, RunError::Unknown);
    return kFailed;
}

bool ScriptStarter::RaiseError(std::wstring_view text) {
    m_errors->Report(text, RunError::RaisedByScript);
    return m_context.Stop();
}

bool ScriptStarter::RaiseFormatError() {
    Fail(RunError::UnreadableFormat, dispatch::kMsgUnreadableFormat, m_pluginName);
    return m_context.Stop();
}

bool ScriptStarter::ReadDefinition(std::wstring_view text, CParamSettingsClient& settings) {
    std::wstring why;
    if (FAILED(ParseDefinitionText(text, settings, &why)) || !settings.IsValid())
        return Fail(RunError::BadInput, dispatch::kMsgBadParameterString, Quoted(text, why));
    m_plugin->SetVersion(settings.GetVersion());
    m_pluginName = settings.GetPluginName();
    m_plugin->SetBasePath(m_pluginName);
    return true;
}

bool ScriptStarter::ReadParameters(std::wstring_view text, const CParamSettingsClient& settings,
                                   CParameterList& parameters) {
    CUserDefinedParameterCreatorImpl opener(*m_root);
    std::wstring why;
    if (FAILED(ParseSourceParameterization(text, settings.GetTemplateParameters(), opener, parameters, &why)))
        return Fail(RunError::BadInput, dispatch::kMsgBadParameterString, Quoted(text, why));
    if (parameters.GetErrorFlag())
        m_errors->Report(parameters.GetErrorText(), RunError::BadInput);
    return !parameters.GetErrorFlag();
}

bool ScriptStarter::CreateEngine(bool windowAllowed) {
    return m_context.CreateEngine(windowAllowed) || Fail(RunError::Unknown, dispatch::kMsgNoScriptEngine);
}

bool ScriptStarter::LoadScriptFile(const CParamSettingsClient& settings) {
    try {
        const std::wstring path = settings.GetScriptPath();
        const FileHandle file = OpenScriptFile(path);
        const auto script = file ? ReadScriptText(file.get()) : std::nullopt;
        // A file that has no place is named as the definition gives it.
        if (!script)
            return Fail(RunError::BadInput, dispatch::kMsgScriptFileMissing,
                        path.empty() ? settings.GetProgramFileName() : path);
        std::wstring text =
            script->isUtf16 ? DecodeScrambledScript(kScriptScrambleKey, script->text) : script->text;
        const bool wasScrambled = !pkl::EqualsNoCase(text, script->text);
        m_context.SetScriptText(std::move(text), /*hostManagesSource=*/wasScrambled);
        return true;
    } catch (const std::bad_alloc&) {
        return Fail(RunError::OutOfMemory, dispatch::kMsgOutOfMemory);
    }
}

bool ScriptStarter::StartScript() {
    // An engine starts well even when the code outside the procedures fails or raises an error.
    return m_context.AddNamedItem(kRootItem, m_root.Get(), /*globalMembers=*/true, /*isSource=*/false) &&
           m_context.Parse() && m_context.Start() && !m_errors->HasReported();
}

bool ScriptStarter::CallReadStore(CParameterList& parameters) {
    const DISPPARAMS arguments = parameters.ToArgumentArray();
    try {
        if (m_context.CallProcedure(kEntryProcedure, &arguments, nullptr))
            return !m_errors->HasReported();
        return Fail(RunError::Script, dispatch::kMsgProcedureNotFound, kEntryProcedure, arguments.cArgs);
    } catch (const std::bad_alloc&) {
        m_context.Stop();
        return Fail(RunError::OutOfMemory, dispatch::kMsgOutOfMemory);
    }
}

template <class... Words>
bool ScriptStarter::Fail(RunError code, dispatch::MessageId id, const Words&... words) {
    m_errors->Report(dispatch::MessageText(id, words...), code);
    return false;
}

}  // namespace qo::script
