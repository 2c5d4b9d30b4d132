#pragma once

namespace PLUGIN {

// Call it in a handler. The host catches only cErrCodeDa and ToIntMsgDa, so those pass as they are, a lack
// of memory becomes kOutOfMemory, and anything else kFailed.
[[noreturn]] void RethrowForHost();

// The guard around every call that enters from the host.
template <class Operation>
decltype(auto) ServeHost(Operation operation) {
    try {
        return operation();
    } catch (...) {
        RethrowForHost();
    }
}

}  // namespace PLUGIN
