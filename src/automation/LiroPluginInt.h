#pragma once

#include "automation/ILiroPluginParent.h"
#include "automation/interfaces/TreeInterfaces.h"
#include "dispatch/CmdTarget.h"

namespace qo::qar::liroImpl {
class ILiroPluginImpl;
}

// The script's entry to everything else: the tree, files, stores, times and the named constants. Which
// constants exist depends on the plug-in version. Make it with MakeCom.
class CLiroPluginInt final : public qo::dispatch::CCmdTarget<IKorvile> {
public:
    // Holds a reference on `plugin`. `parent` must stay valid until Disconnect.
    CLiroPluginInt(qo::qar::liroImpl::ILiroPluginImpl* plugin, ILiroPluginParent* parent) noexcept;
    ~CLiroPluginInt() override;

    // Lets go of the plug-in and the parent, since a property of the tree may keep this object alive. From
    // then on every member that needs them answers E_UNEXPECTED.
    void Disconnect() noexcept;

    HRESULT get_Root(IRoot** result) override;
    // E_ABORT when the error was reported but the engine could not be interrupted.
    HRESULT RaiseError(VARIANT message) override;
    HRESULT CreateTime(VARIANT year, VARIANT month, VARIANT day, VARIANT hour, VARIANT minute, VARIANT second,
                       VARIANT millisecond, VARIANT microsecond, VARIANT nanosecond,
                       IQarTimeDisp** result) override;
    HRESULT OpenFile(BSTR fileName, IDispatch** result) override;
    HRESULT OpenStore(BSTR pluginParameter, BSTR plugin, VARIANT configFile,
                      IQARSimplifiedStore** result) override;

private:
    template <LONG kValue>
    HRESULT GetNumber(LONG* result);
    template <const std::wstring_view& kText>
    HRESULT GetText(BSTR* result);
    template <auto kGetter>
    HRESULT GetProcessor(IUnknown** result);

    double Version() const;
    static qo::dispatch::DispatchMap MakeDispatchMap(double version);
    const qo::dispatch::DispatchMap& GetDispatchMap() const override;

    qo::ComPtr<qo::qar::liroImpl::ILiroPluginImpl> m_plugin;
    ILiroPluginParent* m_parent;
};
