/*
 * Supplies WrapFile and WrapDirectAccessChannel that return null for every argument;
 * LiroFileIOInt.cpp defines WrapFile too, so one program cannot link both.
 */
#include "automation/wrapper/Wrap.h"

namespace qo::automation {

ComPtr<IDispatch> WrapFile(qar::liroImpl::IFileImpl*) {
    return nullptr;
}

ComPtr<IAbstractExplicitChannel> WrapDirectAccessChannel(qar::liroImpl::IDirectAccessChannelImpl*) {
    return nullptr;
}

}  // namespace qo::automation
