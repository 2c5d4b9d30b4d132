#pragma once

#include <memory>
#include <string>

#include "script/engine/AxEngine.h"
#include "script/engine/IVBSErrorClient.h"

namespace qo::script {

// Runs one script: CreateEngine, SetScriptText, AddNamedItem, Parse, Start, CallProcedure, Close. Operations
// answer true on success. Script errors go to the error client, whatever the call that met them answers.
class CVbsContext {
public:
    using EngineFactory = std::unique_ptr<CAxEngine> (*)();

    // Without an error client, errors are shown in a dialog.
    CVbsContext(IVBSErrorClient* errorClient, EngineFactory engineFactory) noexcept;
    CVbsContext(const CVbsContext&) = delete;
    CVbsContext& operator=(const CVbsContext&) = delete;

    // Replaces any earlier engine. Without `windowAllowed` the script can show no message box.
    bool CreateEngine(bool windowAllowed);

    // With `hostManagesSource` the engine keeps no copy of the text for a debugger to show.
    void SetScriptText(std::wstring text, bool hostManagesSource) noexcept;
    // Takes the text from a file as it stands; it is not unscrambled.
    bool LoadScript(const std::wstring& path);
    // Empty when the text was set directly.
    const std::wstring& GetScriptFileName() const noexcept { return m_scriptFileName; }

    // The engine is told at once. It must fetch the object before Parse, as it does for global members.
    bool AddNamedItem(const std::wstring& name, IUnknown* object, bool globalMembers, bool isSource);
    bool AddTypeLib(REFGUID library, WORD major, WORD minor);

    bool Parse();
    // Runs the code outside all procedures.
    bool Start();
    bool CallProcedure(const std::wstring& name, const DISPPARAMS* arguments, VARIANT* result);
    // False when the engine cannot be interrupted; the script then runs on.
    bool Stop();
    bool Close();

private:
    AxErrorAnswer OnNotification(const AxNotification& notification);

    ComPtr<IVBSErrorClient> m_errorClient;
    EngineFactory m_engineFactory;
    std::wstring m_scriptText;
    std::wstring m_scriptFileName;
    bool m_hostManagesSource = false;
    DWORD m_parseValue = 0;
    std::unique_ptr<CAxEngine> m_engine;
};

}  // namespace qo::script
