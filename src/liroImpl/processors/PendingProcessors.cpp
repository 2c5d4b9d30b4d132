#include "datacache/ErrCode.h"
#include "liroImpl/processors/ProcessorFactory.h"

namespace qo::qar::liroImpl {

ComPtr<IChannelProcessorImpl> CreateChannelProcessor(ProcessorKind, double) {
    throw com::cErrCode::kOutOfMemory;
}

ComPtr<IProcessedChannelImpl> CreateProcessedChannel(std::wstring_view, enumDataType, IChannelProcessorImpl&,
                                                     IChannelGroupImpl*, double) {
    throw com::cErrCode::kOutOfMemory;
}

}  // namespace qo::qar::liroImpl
