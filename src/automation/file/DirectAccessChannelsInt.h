#pragma once

#include "automation/interfaces/FileInterfaces.h"
#include "automation/wrapper/CollectionInt.h"
#include "liroImpl/blocks/IDirectAccessChannelCollectionImpl.h"

// The channels of a block. One reaches the host only when the script also adds it to a group.
class CDirectAccessChannelsInt final
    : public tNamedCollectionInt<IDirectAccessChannels, qo::qar::liroImpl::IDirectAccessChannelCollectionImpl,
                                 IDispatch> {
public:
    using tNamedCollectionInt::tNamedCollectionInt;

    HRESULT Add(BSTR name, enumDataType dataType, IDispatch** result) override;
    HRESULT Swap(LONG first, LONG second) override;

private:
    const qo::dispatch::DispatchMap& GetDispatchMap() const override;
    HRESULT WrapItem(ItemImpl* item, IDispatch** result) override;
};
