/*
 * Sorts the exception in flight by throwing it again inside a try block, so that one function can
 * serve the handlers of all guarded calls.
 */
#include "plugin/HostBoundary.h"

#include <new>

#include "datacache/ErrCode.h"
#include "datacache/ToIntMsgDa.h"

namespace PLUGIN {

using DataCache::cErrCodeDa;
using qo::qar::com::cErrCode;

void RethrowForHost() {
    try {
        // A bare throw needs a current exception; called outside a handler, it would end the
        // process.
        throw;
    } catch (cErrCodeDa) {
        throw;
    } catch (const DataCache::ToIntMsgDa&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw cErrCodeDa::kOutOfMemory;
    } catch (cErrCode code) {
        throw code == cErrCode::kOutOfMemory ? cErrCodeDa::kOutOfMemory : cErrCodeDa::kFailed;
    } catch (...) {
        throw cErrCodeDa::kFailed;
    }
}

}  // namespace PLUGIN
