/*
 * Gives the host its two C entry points, one for the start and stop of the driver and one that
 * hands out the plugin interface. Both run their work through ReportInto, which turns a thrown
 * error into the caller's status. No exception therefore crosses the C boundary.
 */
#include <utility>

#include "datacache/HostMemory.h"
#include "datacache/ToIntMsgDa.h"
#include "hostapi/PluginExports.h"
#include "plugin/DLLpluginApp.h"
#include "plugin/HostBoundary.h"
#include "plugin/ToDriver.h"

using DataCache::cErrCodeDa;
using DataCache::ToIntMsgDa;
namespace plugin = DataCache::plugin;

extern "C" plugin::DriverInitFunction QAR_130_DriverInit;
extern "C" plugin::QueryPluginFunction QAR_130_QAP;

namespace {

// A bare code leaves the text of the status as it is.
template <class Operation>
void ReportInto(ToIntMsgDa& status, Operation operation) noexcept {
    // ServeHost lets out just these two types, so two handlers are enough. Any other exception
    // would end the process, because the function is noexcept.
    try {
        PLUGIN::ServeHost(operation);
    } catch (cErrCodeDa code) {
        status = code;
    } catch (ToIntMsgDa& message) {
        status = std::move(message);
    }
}

}  // namespace

void QAR_130_DriverInit(void*, std::int16_t reason, ToIntMsgDa* status) {
    ReportInto(*status, [&] {
        // On a start the incoming status counts: if it already holds an error, only its text is
        // set here and the parser is not started.
        if (reason == plugin::kDriverStop)
            *status = cErrCodeDa::kNone;
        else if (reason != plugin::kDriverStart)
            *status = cErrCodeDa::kUnknownReason;
        else if (*status != cErrCodeDa::kNone)
            status->SetText(L"Unable to initialize the memory methods");
        else if (!PLUGIN::CDLLpluginApp::Instance().StartXmlParser())
            *status = cErrCodeDa::kWrongState;
    });
}

void QAR_130_QAP(plugin::IHost* host, void*, const IID* id, void** out, ToIntMsgDa* status) {
    ReportInto(*status, [&] {
        // This comes before the id is compared, so the interface is stored before CreateToDriver
        // runs, and also when the id is refused.
        DataCache::StoreHostInterface(host);
        if (*id == plugin::IInterface::kIid)
            *out = PLUGIN::CreateToDriver().Detach();
        else if (*id == plugin::kOptionalInterfaceId)
            *out = nullptr;
        else
            *status = cErrCodeDa::kNotSupported;
    });
}
