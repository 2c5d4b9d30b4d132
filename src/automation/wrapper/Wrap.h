#pragma once

#include "automation/interfaces/TreeInterfaces.h"
#include "automation/wrapper/InterfaceFactory.h"
#include "base/ComPtr.h"
#include "liroImpl/model/IChannelGroupImpl.h"

namespace qo::qar::liroImpl {
class IFileImpl;
class ISimplifiedStoreImpl;
}  // namespace qo::qar::liroImpl

// Each function makes a new wrapper over an implementation object, for callers that need not know the
// wrapper's class, and is defined beside that class. They throw std::bad_alloc.

namespace qo::automation {

ComPtr<IProperties> WrapProperties(qar::liroImpl::IPropertyCollectionImpl* properties);
ComPtr<IChannelGroup> WrapChannelGroup(qar::liroImpl::IChannelGroupImpl* group,
                                       const WrapperFactory& factory);
ComPtr<IProcessedChannel> WrapProcessedChannel(qar::liroImpl::IProcessedChannelImpl* channel,
                                               const WrapperFactory& factory);
ComPtr<IAbstractExplicitChannel> WrapDirectAccessChannel(qar::liroImpl::IDirectAccessChannelImpl* channel);
ComPtr<IDispatch> WrapFile(qar::liroImpl::IFileImpl* file);
ComPtr<IQARSimplifiedStore> WrapStore(qar::liroImpl::ISimplifiedStoreImpl* store);
ComPtr<IQARElements> WrapElements(qar::liroImpl::IQARElementsImpl* elements);
ComPtr<ITransportDataCollection> WrapTransportData(qar::liroImpl::ITransportDataCollectionImpl* collection);

}  // namespace qo::automation
