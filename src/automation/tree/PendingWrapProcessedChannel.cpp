/*
 * Answers each request to wrap a processed channel with a null pointer.
 */
#include "automation/wrapper/Wrap.h"

namespace qo::automation {

ComPtr<IProcessedChannel> WrapProcessedChannel(qar::liroImpl::IProcessedChannelImpl*, const WrapperFactory&) {
    return nullptr;
}

}  // namespace qo::automation
